// The posting procedures and the key triggers of the company database, on the
// real engine.

#include "tests/db/CashPostingTest.h"

#include <QDir>
#include <QFile>
#include <QProcess>
#include <QSet>
#include <QTemporaryDir>

#include <iterator>
#include <map>

namespace {

// Invoices at rates 0, 5 and 19 are posted under two prefixes, and factors of 0.3333 and 0.8 make
// the cash shares need rounding. In each book, every voucher must balance, its debits must equal
// the reported total, and its credits per rate must equal that rate's base plus VAT.
TEST_F(CashPosting, EveryVoucherBalancesAndItsCreditsAreTheInvoicedAmounts) {
    cashInvoice(kDay, {{0, 1001, 0}, {5, 3333, 167}, {19, 10101, 1919}});
    cashInvoice(kDay, {{5, 1, 0}, {19, 99999, 19000}});
    cashInvoice(kDay, {{19, 7, 1}});
    cashInvoice(kDay, {{0, 250050, 0}}, QStringLiteral("PV02"));
    // Factors whose cash shares need rounding.
    adjustment(kDay, kDay, 19, factor(3333));
    adjustment(kDay, kDay, 5, factor(8000));

    for (const QString& procedure : {kLocal, kNiif}) {
        SCOPED_TRACE(procedure.toStdString());
        const auto posted = post(procedure, kDay, kDay);
        // Each day-and-prefix pair gets one voucher: PV01 with its three invoices, then PV02 with
        // its one.
        ASSERT_EQ(posted.size(), 2u);
        EXPECT_EQ(posted[0].prefix, QStringLiteral("PV01"));
        EXPECT_EQ(posted[0].invoices, 3);
        EXPECT_EQ(posted[0].total,
                  cents(1001 + 3333 + 167 + 10101 + 1919 + 1 + 99999 + 19000 + 7 + 1));
        EXPECT_EQ(posted[1].prefix, QStringLiteral("PV02"));
        EXPECT_EQ(posted[1].invoices, 1);
        EXPECT_EQ(posted[1].total, cents(250050));

        for (const Posted& p : posted) {
            Currency debits, credits;
            std::map<qint64, Currency> revenueAndVatByRate;
            for (const VoucherLine& l : lines(p.kind, p.number)) {
                debits.units += l.debit.units;
                credits.units += l.credit.units;
                // Dividing the rate's units by kScale gives the whole percentage, for example
                // 190000 / 10000 = 19.
                revenueAndVatByRate[l.rate.units / Currency::kScale].units += l.credit.units;
            }
            EXPECT_EQ(debits, credits) << p.prefix.toStdString();
            EXPECT_EQ(debits, p.total);
            if (p.prefix == QStringLiteral("PV01")) {
                EXPECT_EQ(revenueAndVatByRate[0], cents(1001));
                // Rate 5 takes 33.33 base plus 1.67 VAT from the first invoice and 0.01 base from
                // the second; that second line's zero VAT adds nothing.
                EXPECT_EQ(revenueAndVatByRate[5], cents(3333 + 167 + 1));
                EXPECT_EQ(revenueAndVatByRate[19], cents(10101 + 1919 + 99999 + 19000 + 7 + 1));
            }
        }
    }
}

// Each case uses its own day, with one rate-0 invoice and one adjustment. The cash debit is the
// total times the factor, rounded to the cent, and the card debit is the remainder. For example,
// 100.01 x 0.8 = 80.008 gives 80.01 in cash and 20.00 on card.
TEST_F(CashPosting, TheFactorIsTheCashShareRoundedToTheCentAndTheCardLineTakesTheRest) {
    const QString cash = QStringLiteral("11050501");
    const QString card = QStringLiteral("13809501");
    struct Case {
        QDate day;
        qint64 factor;
        qint64 totalCents;
        qint64 cashCents;
    };
    const Case cases[] = {
        {kDay, 8000, 10001, 8001},              // 80.008 rounds up
        {kDay.addDays(1), 3333, 10000, 3333},   // 33.33, the card line 66.67
        {kDay.addDays(2), 5000, 5, 3},          // 0.025: a half cent rounds away from zero
        {kDay.addDays(3), 0, 12345, 0},         // nothing in cash
        {kDay.addDays(4), 10000, 12345, 12345}, // all in cash
    };
    for (const Case& k : cases) {
        cashInvoice(k.day, {{0, k.totalCents, 0}});
        adjustment(k.day, k.day, 0, factor(k.factor));
    }
    // No adjustment covers this day, so the whole 119.00 is debited to cash and nothing to card.
    const QDate noAdjustment = kDay.addDays(5);
    cashInvoice(noAdjustment, {{19, 10000, 1900}});

    const auto posted = post(kLocal, kDay, noAdjustment);
    // One voucher is returned per day in date order, which lets the index into cases pick the
    // matching voucher.
    ASSERT_EQ(posted.size(), std::size(cases) + 1);
    for (size_t i = 0; i < std::size(cases); ++i) {
        SCOPED_TRACE(cases[i].day.toString(Qt::ISODate).toStdString());
        EXPECT_EQ(debitTo(QStringLiteral("VC"), posted[i].number, cash), cents(cases[i].cashCents));
        EXPECT_EQ(debitTo(QStringLiteral("VC"), posted[i].number, card),
                  cents(cases[i].totalCents - cases[i].cashCents));
    }
    EXPECT_EQ(debitTo(QStringLiteral("VC"), posted.back().number, cash), cents(11900));
    EXPECT_EQ(debitTo(QStringLiteral("VC"), posted.back().number, card), cents(0));
}

// The result names each voucher's cash and card debits; they add up to its total to
// the cent. Rate 5 receives cash and card in one account: the split is the one its
// lines were written with, not a sum by account.
TEST_F(CashPosting, EachVoucherReportsItsCashAndCardDebitsWhichAddUpToItsTotal) {
    // This points rate 5's card accounts at its cash accounts, so rate 5's cash and card debits
    // land in the same account. The reported split must then come from the lines as written.
    c.Execute(QStringLiteral("update CUENTA_TARIFA set CUTA_TARJETA = CUTA_CAJA, CUTA_TARJETA_NIIF = CUTA_CAJA_NIIF "
                             "where CUTA_PORC = 5"));
    cashInvoice(kDay, {{0, 1001, 0}, {5, 3333, 167}, {19, 10101, 1919}});
    cashInvoice(kDay, {{19, 7, 1}});
    cashInvoice(kDay, {{0, 250050, 0}}, QStringLiteral("PV02")); // no row applies: all cash
    cashInvoice(kDay.addDays(1), {{19, 5000, 950}});
    // This rate-0 row applies only to PV01. PV02's rate-0 invoice has no row that covers it, so it
    // goes entirely to cash.
    adjustment(kDay, kDay, 0, factor(8000), QStringLiteral("PV01"));
    adjustment(kDay, kDay, 5, factor(5000));
    adjustment(kDay, kDay, 19, factor(3333));
    adjustment(kDay.addDays(1), kDay.addDays(1), 19, factor(0)); // all card

    struct Split {
        qint64 cash;
        qint64 card;
    };
    // PV01: 10.01 x 0.8 = 8.008, 35.00 x 0.5, 120.28 x 0.3333 = 40.089324.
    const Split expected[] = {{801 + 1750 + 4009, 200 + 1750 + 8019}, {250050, 0}, {0, 5950}};
    for (const QString& procedure : {kLocal, kNiif}) {
        SCOPED_TRACE(procedure.toStdString());
        const auto posted = post(procedure, kDay, kDay.addDays(1));
        ASSERT_EQ(posted.size(), std::size(expected));
        for (size_t i = 0; i < posted.size(); ++i) {
            SCOPED_TRACE(i);
            EXPECT_EQ(posted[i].cash, cents(expected[i].cash));
            EXPECT_EQ(posted[i].card, cents(expected[i].card));
            // Cash and card together must equal the voucher total to the unit, with no cent lost
            // to rounding.
            EXPECT_EQ(posted[i].cash.units + posted[i].card.units, posted[i].total.units);
        }
    }
    // The cash column is what the cash account was debited where it has one of its own.
    EXPECT_EQ(debitTo(QStringLiteral("VC"), 3, kCardAccount), cents(5950));
    EXPECT_EQ(debitTo(QStringLiteral("VC"), 2, kCashAccount), cents(250050));
}

TEST_F(CashPosting, OfSeveralAdjustmentsThePrefixedOneThenTheLatestStartWins) {
    const QString cash = QStringLiteral("11050501");
    // General rows: the later start (0.5) beats the earlier one (0.9).
    adjustment(kDay.addDays(-10), kDay.addDays(10), 19, factor(9000));
    adjustment(kDay.addDays(-1), kDay.addDays(1), 19, factor(5000));
    // A prefixed row beats both, for its prefix only, whatever the letter case.
    adjustment(kDay.addDays(-30), kDay.addDays(30), 19, factor(2500), QStringLiteral("pv02"));
    // No invoice carries PV09, so this row must change neither voucher.
    adjustment(kDay.addDays(-30), kDay.addDays(30), 19, factor(1000), QStringLiteral("PV09"));
    // Rows of another rate, and rows not covering the day, never apply.
    adjustment(kDay, kDay, 5, factor(0));
    adjustment(kDay.addDays(1), kDay.addDays(5), 19, factor(0));
    adjustment(kDay.addDays(-5), kDay.addDays(-1), 19, factor(0));

    cashInvoice(kDay, {{19, 10000, 1900}}, QStringLiteral("PV01"));
    cashInvoice(kDay, {{19, 10000, 1900}}, QStringLiteral("PV02"));

    const auto posted = post(kLocal, kDay, kDay);
    ASSERT_EQ(posted.size(), 2u);
    EXPECT_EQ(debitTo(QStringLiteral("VC"), posted[0].number, cash), cents(5950));
    EXPECT_EQ(debitTo(QStringLiteral("VC"), posted[1].number, cash), cents(2975));
}

// A factor of 1.5 on the second day fails the whole call. No voucher is written, not even for the
// first day, whose data is valid.
TEST_F(CashPosting, AFactorOutsideZeroToOneFailsTheWholeRunAndPostsNothing) {
    cashInvoice(kDay, {{19, 10000, 1900}});
    cashInvoice(kDay.addDays(1), {{5, 10000, 500}});
    adjustment(kDay.addDays(1), kDay.addDays(1), 5, factor(15000));

    const QString error = errorOf([&] { post(kLocal, kDay, kDay.addDays(1)); });
    EXPECT_TRUE(error.contains(QStringLiteral("E_CONTADO_FACTOR"))) << error.toStdString();
    EXPECT_EQ(count(QStringLiteral("select count(*) from COMPROBANTE")), 0);
    // The first day's invoice remains without a local voucher, so a later run can still post it.
    EXPECT_EQ(unpostedCashInvoices(kDay), 1);
}

TEST_F(CashPosting, ASecondRunOverTheSameRangePostsNothing) {
    cashInvoice(kDay, {{19, 10000, 1900}});
    cashInvoice(kDay.addDays(1), {{0, 5000, 0}});
    ASSERT_EQ(post(kLocal, kDay, kDay.addDays(1)).size(), 2u);
    const qint64 vouchers = count(QStringLiteral("select count(*) from COMPROBANTE"));
    const qint64 voucherLines = count(QStringLiteral("select count(*) from COMPROBANTE_DET"));

    // Posted invoices are marked, so a second run over the whole range or over part of it returns
    // no rows and adds no vouchers or lines.
    EXPECT_TRUE(post(kLocal, kDay, kDay.addDays(1)).empty());
    EXPECT_TRUE(post(kLocal, kDay, kDay).empty());
    EXPECT_EQ(count(QStringLiteral("select count(*) from COMPROBANTE")), vouchers);
    EXPECT_EQ(count(QStringLiteral("select count(*) from COMPROBANTE_DET")), voucherLines);

    // A sale registered after the run is posted by the next one, alone, under the next number.
    cashInvoice(kDay, {{5, 2000, 100}});
    const auto late = post(kLocal, kDay, kDay.addDays(1));
    ASSERT_EQ(late.size(), 1u);
    EXPECT_EQ(late[0].invoices, 1);
    EXPECT_EQ(late[0].total, cents(2100));
    EXPECT_EQ(late[0].number, 3);
}

TEST_F(CashPosting, TheRangeIncludesBothEndsAndNothingBeyond) {
    // Invoices are entered on the day before the range, on both ends of it and on the day after.
    for (int d = -1; d <= 2; ++d)
        cashInvoice(kDay.addDays(d), {{19, 10000, 1900}});

    // As the window sends it: dates written year first with slashes, inside the text.
    const auto posted = fetchPosted(
        c.OpenCursor(QStringLiteral("select * from contado_kalden('2026/05/23', '2026/05/24')")));
    ASSERT_EQ(posted.size(), 2u);
    EXPECT_EQ(posted[0].date, kDay);
    EXPECT_EQ(posted[1].date, kDay.addDays(1));
    EXPECT_EQ(unpostedCashInvoices(kDay.addDays(-1)), 1);
    EXPECT_EQ(unpostedCashInvoices(kDay), 0);
    EXPECT_EQ(unpostedCashInvoices(kDay.addDays(1)), 0);
    EXPECT_EQ(unpostedCashInvoices(kDay.addDays(2)), 1);

    // A first date after the last selects no day at all.
    EXPECT_TRUE(post(kLocal, kDay.addDays(2), kDay.addDays(-1)).empty());
    EXPECT_EQ(unpostedCashInvoices(kDay.addDays(2)), 1);
}

// Only invoices of kCashCustomer are posted. Invoices of other customers get neither book's
// voucher reference.
TEST_F(CashPosting, OtherCustomersInvoicesAreNeverPosted) {
    invoice(QStringLiteral("PV01"), kDay, QStringLiteral("800197268"), {{19, 50000, 9500}});
    invoice(QStringLiteral("PV01"), kDay.addDays(1), QStringLiteral("900431562"),
            {{5, 10000, 500}});
    cashInvoice(kDay, {{19, 10000, 1900}});

    for (const QString& procedure : {kLocal, kNiif}) {
        const auto posted = post(procedure, kDay, kDay.addDays(1));
        // The second day holds only another customer's invoice, so each book returns a single
        // voucher.
        ASSERT_EQ(posted.size(), 1u)
            << procedure.toStdString(); // the second day holds no cash sale
        EXPECT_EQ(posted[0].invoices, 1);
        EXPECT_EQ(posted[0].total, cents(11900));
    }
    EXPECT_EQ(count(QStringLiteral("select count(*) from FACTURA where FACT_NIT <> ? and "
                                   "(FACT_COMP_LOCAL is not null or FACT_COMP_NIIF is not null)"),
                    {textParam(kCashCustomer)}),
              0);
}

// Each book writes its own voucher kind, VC or VCN, to accounts of its own chart, L or N, with its
// own numbering starting at 1. Line by line, both books carry the same debits and credits.
TEST_F(CashPosting, EachBookPostsOnceToItsOwnChartAndVoucherKind) {
    cashInvoice(kDay, {{0, 1000, 0}, {5, 2000, 100}, {19, 3000, 570}});
    adjustment(kDay, kDay, 19, factor(8000));

    const auto local = post(kLocal, kDay, kDay);
    const auto niif = post(kNiif, kDay, kDay);
    ASSERT_EQ(local.size(), 1u);
    ASSERT_EQ(niif.size(), 1u);
    EXPECT_EQ(local[0].kind, QStringLiteral("VC"));
    EXPECT_EQ(niif[0].kind, QStringLiteral("VCN"));
    EXPECT_EQ(niif[0].number, 1); // each kind numbers its own vouchers

    const auto localLines = lines(local[0].kind, local[0].number);
    const auto niifLines = lines(niif[0].kind, niif[0].number);
    ASSERT_EQ(localLines.size(), niifLines.size());
    QSet<QString> accounts;
    for (size_t i = 0; i < localLines.size(); ++i) {
        EXPECT_EQ(localLines[i].chart, QStringLiteral("L"));
        EXPECT_EQ(niifLines[i].chart, QStringLiteral("N"));
        EXPECT_EQ(localLines[i].debit, niifLines[i].debit);
        EXPECT_EQ(localLines[i].credit, niifLines[i].credit);
        accounts << localLines[i].account;
    }
    // Cash, card, three revenue accounts, two VAT accounts.
    EXPECT_EQ(accounts.size(), 7);

    // Running one book does not mark invoices for the other, since the NIIF run above still
    // posted. Once both have run, neither posts again.
    EXPECT_TRUE(post(kNiif, kDay, kDay).empty());
    EXPECT_TRUE(post(kLocal, kDay, kDay).empty());
}

// Closing the cursor after the first row still leaves all three days posted and marked, so the
// procedure does not depend on the caller reading every row.
TEST_F(CashPosting, AllWorkIsDoneBeforeTheFirstRowIsReturned) {
    for (int d = 0; d < 3; ++d)
        cashInvoice(kDay.addDays(d), {{19, 10000, 1900}});
    auto cur = c.OpenCursor(QStringLiteral("select * from contado_kalden(?, ?)"),
                            {dateParam(kDay), dateParam(kDay.addDays(2))});
    ASSERT_TRUE(cur->next());
    cur->close(); // the caller stops after the first row

    EXPECT_EQ(count(QStringLiteral("select count(*) from COMPROBANTE")), 3);
    for (int d = 0; d < 3; ++d)
        EXPECT_EQ(unpostedCashInvoices(kDay.addDays(d)), 0);
}

// The clerk connects as CONTADOR, which holds only execute rights on the two procedures. A factor
// of 1.5 first drives the run down its failure path. Once the adjustment is deleted, both books
// post, giving two vouchers in all.
TEST_F(CashPosting, AUserWithOnlyExecuteRightsCanPost) {
    cashInvoice(kDay, {{19, 10000, 1900}});
    adjustment(kDay, kDay, 19, factor(15000)); // the failure path needs its rights too
    c.Execute(QStringLiteral("grant execute on procedure CONTADO_KALDEN to CONTADOR"));
    c.Execute(QStringLiteral("grant execute on procedure CONTADO_KALDEN_NIIF to CONTADOR"));

    // The embedded engine takes the user name as given.
    TSQLConnection clerk;
    clerk.Params().setValue(QStringLiteral("Database"), db.databasePath(ConnectionKind::Embedded));
    clerk.Params().setValue(QStringLiteral("User_Name"), QStringLiteral("CONTADOR"));
    clerk.Params().setValue(QStringLiteral("password"), QStringLiteral("x"));
    clerk.setConnected(true);
    const auto run = [&](const QString& procedure) {
        return errorOf([&] {
            fetchPosted(clerk.OpenCursor(QStringLiteral("select * from ") + procedure +
                                             QStringLiteral("(?, ?)"),
                                         {dateParam(kDay), dateParam(kDay)}));
        });
    };
    const QString refused = run(kLocal);
    EXPECT_TRUE(refused.contains(QStringLiteral("E_CONTADO_FACTOR"))) << refused.toStdString();
    c.Execute(QStringLiteral("delete from AJUSTE_CIERRE"));
    EXPECT_EQ(run(kLocal), QString());
    EXPECT_EQ(run(kNiif), QString());
    EXPECT_EQ(count(QStringLiteral("select count(*) from COMPROBANTE")), 2);
}

// Within one transaction, three rows are given key 0, one row omits the key and one row gives key
// 1000. The rows must end with five distinct keys, none of them 0, and with 1000 kept.
TEST(AdjustmentKeys, RowsArrivingWithKeyZeroOrNoneEachGetTheirOwn) {
    CompanyDatabase db;
    TSQLConnection c;
    db.connect(c);
    for (const QString& table :
         {QStringLiteral("AJUSTE_CIERRE"), QStringLiteral("AJUSTE_CIERRE_AUTO")}) {
        SCOPED_TRACE(table.toStdString());
        c.StartTransaction();
        for (int i = 0; i < 3; ++i)
            c.Execute(QStringLiteral("insert into ") + table +
                          QStringLiteral(" (AJCI_ID, AJCI_PORC, AJCI_FACTOR) values (0, 19, ?)"),
                      {decimalParam(factor(8000))});
        // The tool leaves a column it never set out of the INSERT.
        c.Execute(QStringLiteral("insert into ") + table +
                  QStringLiteral(" (AJCI_PORC) values (5)"));
        c.Execute(QStringLiteral("insert into ") + table +
                  QStringLiteral(" (AJCI_ID, AJCI_PORC) values (1000, 0)"));
        c.Commit();

        QSet<qint64> keys;
        auto cur = c.OpenCursor(QStringLiteral("select AJCI_ID from ") + table);
        while (cur->next())
            keys << cur->value(0).get<qint64>();
        EXPECT_EQ(keys.size(), 5);
        EXPECT_FALSE(keys.contains(0));
        EXPECT_TRUE(keys.contains(1000)); // a key given by the caller stays
    }
}

// The demo data must run up to the current date, cover several customers and hold more than 365
// invoices. After the standing adjustments are copied into AJUSTE_CIERRE, the last seven days are
// posted. There must be one voucher per date-and-prefix pair of cash invoices, and no voucher may
// have debits that differ from its credits.
TEST(DemoDatabase, HoldsSalesUpToTodayThatPostAndBalance) {
    CompanyDatabase db(/*demo=*/true);
    TSQLConnection c;
    db.connect(c);
    auto cur = c.OpenCursor(QStringLiteral(
        "select max(FACT_FECHA), current_date, count(distinct FACT_NIT), count(*) from FACTURA"));
    ASSERT_TRUE(cur->next());
    const QDate last = cur->value(0).get<QDate>();
    EXPECT_EQ(last, cur->value(1).get<QDate>());
    EXPECT_GT(cur->value(2).get<qint64>(), 1);   // other customers too
    EXPECT_GT(cur->value(3).get<qint64>(), 365); // a year of sales
    cur->close();

    // The standing adjustments put in force for the posting.
    c.Execute(QStringLiteral(
        "insert into AJUSTE_CIERRE (AJCI_ID, AJCI_FECINI, AJCI_FECFIN, AJCI_PORC, AJCI_FACTOR, "
        "AJCI_PREFNO) select 0, AJCI_FECINI, AJCI_FECFIN, AJCI_PORC, AJCI_FACTOR, AJCI_PREFNO "
        "from AJUSTE_CIERRE_AUTO"));
    // Seven days in all, both ends included, since the procedure's range is inclusive.
    const QDate first = last.addDays(-6);
    const qint64 groups =
        scalar(c,
               QStringLiteral("select count(*) from (select distinct FACT_FECHA, FACT_PREFIJO "
                              "from FACTURA where FACT_NIT = ? and FACT_FECHA between ? and ?)"),
               {textParam(kCashCustomer), dateParam(first), dateParam(last)})
            .get<qint64>();
    auto posting = c.OpenCursor(QStringLiteral("select FECHA from contado_kalden(?, ?)"),
                                {dateParam(first), dateParam(last)});
    qint64 vouchers = 0;
    while (posting->next())
        ++vouchers;
    EXPECT_GT(vouchers, 0);
    EXPECT_EQ(vouchers, groups); // one per day and point of sale
    auto unbalanced = c.OpenCursor(
        QStringLiteral("select count(*) from (select COMP_ID from COMPROBANTE_DET group by COMP_ID "
                       "having sum(CODE_DEBITO) <> sum(CODE_CREDITO))"));
    ASSERT_TRUE(unbalanced->next());
    EXPECT_EQ(unbalanced->value(0).get<qint64>(), 0);
}

// Runs the creation script against a folder whose database file already exists. The script must
// exit with a nonzero code, print "already exists" and leave the file's bytes unchanged.
TEST(CreateCompany, RefusesToOverwriteAnExistingDatabase) {
    QTemporaryDir root;
    const QString file = root.path() + QStringLiteral("/datos/X/quelmar.fdb");
    QDir().mkpath(root.path() + QStringLiteral("/datos/X"));
    QFile existing(file);
    ASSERT_TRUE(existing.open(QIODevice::WriteOnly));
    existing.write("company data");
    existing.close();

    QProcess p;
    p.setProcessChannelMode(QProcess::MergedChannels);
    p.start(QStringLiteral(QUELMAR_SOURCE_DIR "/db/create-company"),
            {root.path(), QStringLiteral("X")});
    ASSERT_TRUE(p.waitForFinished(60000));
    EXPECT_NE(p.exitCode(), 0);
    EXPECT_TRUE(p.readAll().contains("already exists"));
    ASSERT_TRUE(existing.open(QIODevice::ReadOnly));
    EXPECT_EQ(existing.readAll(), QByteArray("company data"));
}

} // namespace
