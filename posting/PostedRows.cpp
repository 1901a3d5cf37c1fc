/*
 * Turns a dataset's records into tab-separated text: postedRowsText writes a heading of the field
 * names and then one line per record, and fieldText gives each value's text by the kind it holds,
 * tried in a fixed order, so every line has one entry per dataset field.
 */
#include "posting/PostedRows.h"

#include <QStringList>

namespace {

const QLatin1Char kSeparator('\t');

QString fieldText(const TField& field, const Value& v) {
    if (v.isNull() || v.isUnset())
        return {};
    if (v.holds<QDate>())
        return v.get<QDate>().toString(Qt::ISODate);
    if (v.holds<QDateTime>())
        return v.get<QDateTime>().toString(QStringLiteral("yyyy-MM-dd HH:mm:ss"));
    if (v.holds<QTime>())
        return v.get<QTime>().toString(QStringLiteral("HH:mm:ss"));
    // The field's Size is passed where the decimal count goes, with a point as separator whatever
    // the workstation's number format is.
    if (v.holds<Currency>())
        return v.get<Currency>().toText(field.Size(), QLatin1Char('.'));
    if (v.holds<QString>()) {
        QString text = v.get<QString>();
        // Each character is replaced in place, so the text keeps its length; a tab left in would
        // add a column and a line break a row.
        for (QChar& c : text)
            if (c == QLatin1Char('\t') || c == QLatin1Char('\n') || c == QLatin1Char('\r'))
                c = QLatin1Char(' ');
        return text;
    }
    return field.plainText(v); // integers, and kinds a posting does not return
}

} // namespace

QString postedRowsText(const TClientDataSet& rows) {
    // An inactive dataset also gives empty text, without even the heading.
    if (!rows.Active() || rows.RecordCount() == 0)
        return {};
    QStringList names;
    for (int f = 0; f < rows.FieldCount(); ++f)
        names << rows.Fields(f)->FieldName;
    QString text = names.join(kSeparator) + QLatin1Char('\n');
    for (int r = 0; r < rows.RecordCount(); ++r) {
        QStringList fields;
        for (int f = 0; f < rows.FieldCount(); ++f) {
            const TField& field = *rows.Fields(f);
            fields << fieldText(field, rows.valueAt(r, field));
        }
        text += fields.join(kSeparator) + QLatin1Char('\n');
    }
    return text;
}
