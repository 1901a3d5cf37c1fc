// The text forms of fields: what the grid shows, what a typed text becomes.

#include "data/DatabaseError.h"
#include "data/FormatSettings.h"
#include "data/detail/FieldText.h"
#include "tests/fixtures/MemoryRig.h"

#include <gtest/gtest.h>

#include <utility>

namespace {

using detail::parseCurrency;

// The separator argument lists every character accepted as the decimal point. Amounts are counted
// in ten-thousandths, so "3,5" reads as 35000 units, "-0.0001" as -1 and ".5" as 5000. Rather than
// being rounded or read in part, a text is refused when it has a fifth significant decimal, a plus
// sign, an exponent, a space, a doubled sign, stray letters or a second separator.
TEST(NumberText, DecimalsReadExactlyOrNotAtAll) {
    EXPECT_EQ(parseCurrency(QStringLiteral("3,5"), u","), Currency::fromUnits(35000));
    EXPECT_EQ(parseCurrency(QStringLiteral("-0.0001"), u"."), Currency::fromUnits(-1));
    // This is the largest value the tests accept: eleven integer digits and four decimals give
    // 999999999999999 units. The 26-digit text in the refused list does not fit and fails instead
    // of wrapping.
    EXPECT_EQ(parseCurrency(QStringLiteral("99999999999.9999"), u"."), Currency::fromUnits(999999999999999));
    EXPECT_EQ(parseCurrency(QStringLiteral(".5"), u"."), Currency::fromUnits(5000));
    // Zeros past the fourth decimal are taken because they add no value, whereas "0.00001" is
    // refused because its fifth decimal is not zero.
    EXPECT_EQ(parseCurrency(QStringLiteral("1.50000"), u"."), Currency::fromUnits(15000));
    for (const char* bad : {"", "-", ".", "1.2.3", "1,5", "+1", "1e5", "0.00001", "1 000", "--1", "12a",
                            "99999999999999999999999999"})
        EXPECT_FALSE(parseCurrency(QString::fromLatin1(bad), u".")) << bad;
    // Either separator where both are taken, but never both in one number.
    EXPECT_EQ(parseCurrency(QStringLiteral("0.75"), u".,"), Currency::fromUnits(7500));
    EXPECT_EQ(parseCurrency(QStringLiteral("0,75"), u".,"), Currency::fromUnits(7500));
    // When both separators are allowed, a number that mixes them is refused, so a grouped text
    // such as "1.000,5" can never be read as one thousand and a half.
    EXPECT_FALSE(parseCurrency(QStringLiteral("1.000,5"), u".,"));
    EXPECT_FALSE(parseCurrency(QStringLiteral("1,000.5"), u".,"));
}

// The shortest form: what a 40-pixel cell has room for, and still the exact value.
TEST(NumberText, DecimalsShowTheirExactValueInTheShortestForm) {
    // Each pair gives units and the text expected with a comma. The loop makes the point form by
    // swapping the separator, so one table checks both. For example, 8000 units is 0.8 and shows
    // as "0,8" with no trailing zero, and 1 unit is the smallest step, "0,0001".
    const std::pair<qint64, const char*> forms[] = {
        {190000, "19"}, {50000, "5"}, {0, "0"}, {8000, "0,8"}, {7500, "0,75"}, {123456, "12,3456"},
        {-5000, "-0,5"}, {100000, "10"}, {1, "0,0001"}, {-123456, "-12,3456"}, {999999999999999, "99999999999,9999"},
    };
    for (const auto& [units, text] : forms) {
        EXPECT_EQ(detail::currencyText(Currency::fromUnits(units), QLatin1Char(',')), QString::fromLatin1(text));
        QString pointed = QString::fromLatin1(text);
        pointed.replace(QLatin1Char(','), QLatin1Char('.'));
        EXPECT_EQ(detail::currencyText(Currency::fromUnits(units), QLatin1Char('.')), pointed);
        // Reading each shown text back must give the same units, so what the grid shows always
        // parses to the exact stored value.
        EXPECT_EQ(parseCurrency(QString::fromLatin1(text), u","), Currency::fromUnits(units)) << text;
    }
}

// The order of day, month and year is taken from shortDateFormat, and a dash is accepted in place
// of the slash. A date the calendar lacks, such as 31 February, is invalid rather than rolled over
// into March, and a text with only two fields is refused.
TEST(DateTextForms, ReadBackInTheFormatsOrder) {
    FormatSettings dayFirst;
    dayFirst.shortDateFormat = QStringLiteral("dd/MM/yyyy");
    EXPECT_EQ(parseDateText(QStringLiteral("6/5/2026"), dayFirst), QDate(2026, 5, 6));
    EXPECT_EQ(parseDateText(QStringLiteral("06-05-2026"), dayFirst), QDate(2026, 5, 6));
    EXPECT_FALSE(parseDateText(QStringLiteral("2026/05/06"), dayFirst).isValid());
    EXPECT_FALSE(parseDateText(QStringLiteral("31/02/2026"), dayFirst).isValid());
    EXPECT_FALSE(parseDateText(QStringLiteral("06/05"), dayFirst).isValid());
    EXPECT_FALSE(parseDateText(QStringLiteral("00/00/0000"), dayFirst).isValid());
    // A two-digit year is no year of this century, nor of the first: refused.
    EXPECT_FALSE(parseDateText(QStringLiteral("6/5/26"), dayFirst).isValid());
    EXPECT_FALSE(parseDateText(QStringLiteral("6/5/202"), dayFirst).isValid());
    // A three-digit day is refused even when its value is a valid day, so each field has a width
    // limit as well as a range.
    EXPECT_FALSE(parseDateText(QStringLiteral("006/5/2026"), dayFirst).isValid());
    // Digits only: two, two and four in the format's order.
    EXPECT_EQ(parseDateText(QStringLiteral("06052026"), dayFirst), QDate(2026, 5, 6));
    FormatSettings yearFirst;
    yearFirst.shortDateFormat = QStringLiteral("yyyy-MM-dd");
    EXPECT_EQ(parseDateText(QStringLiteral("20260506"), yearFirst), QDate(2026, 5, 6));
    EXPECT_EQ(parseDateText(QStringLiteral("2026-5-6"), yearFirst), QDate(2026, 5, 6));
    // Seven digits fit neither the two-two-four split nor the year-first one. An all-digit 31
    // February is refused just like the separated form.
    EXPECT_FALSE(parseDateText(QStringLiteral("6052026"), dayFirst).isValid());
    EXPECT_FALSE(parseDateText(QStringLiteral("31022026"), dayFirst).isValid());
    // Quoting doubles each single quote and wraps the whole text in quotes, so it's becomes
    // 'it''s'.
    EXPECT_EQ(SqlQuoted(QStringLiteral("it's")), QStringLiteral("'it''s'"));
}

// setCurrent does not store a format as given. A format with month names becomes dd/MM/yyyy, and
// M/d/yy keeps its order but writes a four-digit year. Because of this, DateText and the
// one-argument parseDateText stay exact inverses.
TEST(DateTextForms, FormatsWithNamesOrShortYearsBecomeNumericAndFull) {
    FormatSettings named;
    named.shortDateFormat = QStringLiteral("d MMM yyyy"); // what the C locale writes
    FormatSettings::setCurrent(named);
    EXPECT_EQ(FormatSettings::current().shortDateFormat, QStringLiteral("dd/MM/yyyy"));
    EXPECT_EQ(parseDateText(DateText(QDate(2026, 12, 8))), QDate(2026, 12, 8));
    FormatSettings american;
    american.shortDateFormat = QStringLiteral("M/d/yy");
    FormatSettings::setCurrent(american);
    EXPECT_EQ(DateText(QDate(2026, 12, 8)), QStringLiteral("12/8/2026"));
    EXPECT_EQ(parseDateText(QStringLiteral("12/8/2026")), QDate(2026, 12, 8));
    // The current settings are shared by every test in the process, so a test that changes them
    // puts the defaults back before it ends.
    FormatSettings::setCurrent(FormatSettings{});
}

// Sets day-first dates and a comma separator, adds one adjustment row, opens the dataset and puts
// it in edit mode. Each test therefore starts with that row editable in those formats.
class FieldForms : public ::testing::Test {
protected:
    void SetUp() override {
        FormatSettings s;
        s.shortDateFormat = QStringLiteral("dd/MM/yyyy");
        s.decimalSeparator = QLatin1Char(',');
        FormatSettings::setCurrent(s);
        // Rate 19 and 8000 units, that is 0.8, are the values the display tests below read back as
        // "19" and "0,8".
        rig.addAdjustment(1, QDate(2026, 5, 23), Currency::fromInteger(19), Currency::fromUnits(8000));
        ds.Open();
        ds.Edit();
    }
    // Restores the default settings so that the comma and the day-first order do not carry over
    // into later tests.
    void TearDown() override { FormatSettings::setCurrent(FormatSettings{}); }
    TField& f(const char* name) { return ds.FieldByName(QString::fromLatin1(name)); }
    MemoryRig rig;
    // This refers to a dataset inside rig; rig is declared first, so it is built before the
    // reference is bound.
    TClientDataSet& ds = rig.adjustments();
};

TEST_F(FieldForms, ShownInTheWorkstationsFormats) {
    EXPECT_EQ(f("AJCI_FECINI").DisplayText(), QStringLiteral("23/05/2026"));
    EXPECT_EQ(f("AJCI_PORC").DisplayText(), QStringLiteral("19"));
    EXPECT_EQ(f("AJCI_FACTOR").DisplayText(), QStringLiteral("0,8"));
    EXPECT_EQ(f("AJCI_FACTOR").EditText(), QStringLiteral("0,8"));
    // The plain value, as the find dialog compares it without the shown format.
    EXPECT_EQ(f("AJCI_FACTOR").AsString(), QStringLiteral("0.8"));
    // A field with no value shows as an empty text, not as a zero or a placeholder.
    EXPECT_EQ(f("AJCI_PREFNO").DisplayText(), QString());
    EXPECT_EQ(f("AJCI_PORC").Alignment(), Qt::AlignRight);
    EXPECT_EQ(f("AJCI_FECINI").Alignment(), Qt::AlignLeft);
    // Only some fields have a label: AJCI_ID falls back to its field name. Name is not the field
    // name itself but carries a prefix.
    EXPECT_EQ(f("AJCI_PORC").displayName(), QStringLiteral("Porc"));
    EXPECT_EQ(f("AJCI_ID").displayName(), QStringLiteral("AJCI_ID"));
    EXPECT_EQ(f("AJCI_ID").Name, QStringLiteral("CAjusteAJCI_ID"));
}

TEST_F(FieldForms, EditedTextIsParsedOrRefusedWithoutChange) {
    // A parsed edit text is stored exactly: "0,75" becomes 7500 units.
    f("AJCI_FACTOR").setEditText(QStringLiteral("0,75"));
    EXPECT_EQ(f("AJCI_FACTOR").AsCurrency(), Currency::fromUnits(7500));
    // A pasted point reads as the decimal separator too: no grouping is ever shown.
    f("AJCI_FACTOR").setEditText(QStringLiteral("0.85"));
    EXPECT_EQ(f("AJCI_FACTOR").AsCurrency(), Currency::fromUnits(8500));
    // A text that fails to parse throws EDatabaseError. The second text has twelve integer digits,
    // one more than the largest value the number tests accept.
    EXPECT_THROW(f("AJCI_FACTOR").setEditText(QStringLiteral("1.000,5")), EDatabaseError);
    EXPECT_THROW(f("AJCI_FACTOR").setEditText(QStringLiteral("123456789012,5")), EDatabaseError); // out of range
    // The field still holds 0.85, so neither refused text changed it.
    EXPECT_EQ(f("AJCI_FACTOR").AsCurrency(), Currency::fromUnits(8500));

    f("AJCI_FECFIN").setEditText(QStringLiteral("1/6/2026"));
    EXPECT_EQ(f("AJCI_FECFIN").AsDateTime().date(), QDate(2026, 6, 1));
    try {
        // A year-first text does not match the day-first format. The error message quotes the
        // typed text back.
        f("AJCI_FECFIN").setEditText(QStringLiteral("2026/06/01"));
        ADD_FAILURE() << "a year-first text was taken";
    } catch (const EDatabaseError& e) {
        EXPECT_EQ(e.message(), QStringLiteral("'2026/06/01' is not a valid date"));
    }
    // An empty text sets the date field to null instead of being refused as an invalid date.
    f("AJCI_FECFIN").setEditText(QString());
    EXPECT_TRUE(f("AJCI_FECFIN").IsNull());

    // An integer field refuses an eleven-digit text.
    EXPECT_THROW(f("AJCI_ID").setEditText(QStringLiteral("99999999999")), EDatabaseError);
    f("AJCI_PREFNO").setAsString(QStringLiteral("ABCDE"));
    // The string field keeps only its first four characters, so "ABCDE" is cut to "ABCD" rather
    // than refused.
    EXPECT_EQ(f("AJCI_PREFNO").AsString(), QStringLiteral("ABCD"));
    f("AJCI_FECINI").setAsDateTime(QDateTime(QDate(2026, 7, 1), QTime(13, 45)));
    // A date field drops the time of day: 13:45 is stored as midnight.
    EXPECT_EQ(f("AJCI_FECINI").AsDateTime(), QDateTime(QDate(2026, 7, 1), QTime(0, 0)));
}

// Keystrokes are filtered by field type. A decimal field takes digits, a minus and the current
// separator, but not the point, even though setEditText reads a pasted point. An integer field
// refuses the separator, a date field takes its slash, and a string field takes letters.
TEST_F(FieldForms, TypedCharactersAreCheckedPerType) {
    EXPECT_TRUE(f("AJCI_PORC").IsValidChar(QLatin1Char('7')));
    EXPECT_TRUE(f("AJCI_PORC").IsValidChar(QLatin1Char(',')));
    EXPECT_TRUE(f("AJCI_PORC").IsValidChar(QLatin1Char('-')));
    EXPECT_FALSE(f("AJCI_PORC").IsValidChar(QLatin1Char('a')));
    EXPECT_FALSE(f("AJCI_PORC").IsValidChar(QLatin1Char('.')));
    EXPECT_FALSE(f("AJCI_ID").IsValidChar(QLatin1Char(',')));
    EXPECT_TRUE(f("AJCI_FECINI").IsValidChar(QLatin1Char('/')));
    EXPECT_FALSE(f("AJCI_FECINI").IsValidChar(QLatin1Char('x')));
    EXPECT_TRUE(f("AJCI_PREFNO").IsValidChar(QLatin1Char('x')));
}

} // namespace
