#pragma once
// The window connected to a company database of its own, with the range starting
// on one day, for tests that open the closing-adjustment panels.

#include "data/TSQLConnection.h"
#include "tests/app/WindowTest.h"

#include <QApplication>
#include <QTest>

inline const QDate kDay(2026, 5, 23);

// The rows of a table as "id?/start/rate/factor/prefix", by rate then start; the
// key shows only whether it is one the database gave (1..999) or a fixed one.
inline QStringList rows(const CompanyDatabase& db, const QString& table) {
    TSQLConnection c;
    db.connect(c);
    auto cur = c.OpenCursor(QStringLiteral("select AJCI_ID, AJCI_FECINI, AJCI_PORC, AJCI_FACTOR, AJCI_PREFNO from ") +
                            table + QStringLiteral(" order by AJCI_PORC, AJCI_FECINI"));
    QStringList out;
    while (cur->next()) {
        const qint64 id = cur->value(0).get<qint64>();
        out << (id >= 1000 ? QString::number(id) : QStringLiteral("new")) + QLatin1Char('/') +
                   cur->value(1).debugText() + QLatin1Char('/') + cur->value(2).debugText() + QLatin1Char('/') +
                   cur->value(3).debugText() + QLatin1Char('/') + cur->value(4).debugText();
    }
    return out;
}

class PanelsTest : public WindowTest {
protected:
    Tfvestacol& connected() {
        Tfvestacol& w = openConnectedWindow(db);
        w.EFecIni->setDate(kDay);
        w.EFecFin->setDate(kDay.addDays(6));
        return w;
    }
    // A key pressed while the grid of the open panel has the focus.
    void key(int k, Qt::KeyboardModifiers m = Qt::NoModifier) { press(k, m); }
    void type(const QString& text) {
        for (const QChar c : text)
            QTest::keyClick(QApplication::focusWidget(), c.toLatin1());
    }
    CompanyDatabase db;
};
