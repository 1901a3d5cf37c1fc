// What an unattended run prints, a simulated run, and the day a run posts: the real
// program as a process, as a scheduler starts it (no display, the password on
// standard input, a time limit), with the whole database compared before and after.

#include "tests/app/ProgramRun.h"
#include "tests/app/WindowTest.h"
#include "tests/fixtures/DatabaseSnapshot.h"

#include <QDate>

namespace {

const QString kHeading = QStringLiteral("FECHA\tPREFIJO\tTIPO\tNUMERO\tFACTURAS\tTOTAL\tEFECTIVO\tTARJETA\n");
const QString kNothingPosted = QStringLiteral("Contabiliza ventas contado: No se pudo contabilizar las facturas.\n");

class RunOutput : public WindowTest {
protected:
    void SetUp() override {
        WindowTest::SetUp();
        installation.writeServerList(db.serverEntry(ConnectionKind::Embedded).toUtf8() + "\n");
    }
    // The program with options before the four arguments, the password on standard input.
    ProgramOutcome run(const QStringList& options = {}) const {
        return runProgram(options + QStringList{db.serverEntry(ConnectionKind::Embedded), QStringLiteral("SYSDBA"),
                                                QStringLiteral("-"), db.company()},
                          "masterkey\n", {}, 90000);
    }
    // A voucher line as printed: two invoices of 119.00 at 19 %, 0.7 of it in cash.
    static QString voucherLine(QDate day, int number) {
        return day.toString(Qt::ISODate) + QStringLiteral("\tPV01\tVC\t%1\t2\t238.00\t166.60\t71.40\n").arg(number);
    }
    // A day with two invoices and a standing row of factor 0.7 that covers it.
    void saleDay(QDate day, int firstInvoice) {
        addCashInvoice(db, firstInvoice, day);
        addCashInvoice(db, firstInvoice + 1, day);
        addStanding(db, firstInvoice, day, day, 19, 7000);
    }
    qint64 postedInvoices() {
        return queryValue(db, QStringLiteral("select count(*) from FACTURA where FACT_COMP_LOCAL is not null"))
            .get<qint64>();
    }
    void rejectAdjustments() {
        runIsql(db.file(), QStringLiteral("create exception NO_AJUSTE 'Ajuste rechazado por la prueba';\n"
                                          "set term ^;\n"
                                          "create trigger AJUSTE_RECHAZADO for AJUSTE_CIERRE before insert as\n"
                                          "begin exception NO_AJUSTE; end^\n"
                                          "set term ;^\ncommit;\n"));
    }

    const QDate today = QDate::currentDate();
    CompanyDatabase db;
};

} // namespace

TEST_F(RunOutput, TheRunPrintsAHeadingAndOneLinePerVoucherAndNothingWhenNothingIsLeft) {
    saleDay(today, 1);
    const ProgramOutcome posted = run();
    EXPECT_EQ(posted.status, 0);
    EXPECT_EQ(posted.output, kHeading + voucherLine(today, 1));
    EXPECT_EQ(posted.errors, QString()); // a good run writes nothing there

    const ProgramOutcome nothing = run();
    EXPECT_EQ(nothing.status, 1);
    EXPECT_EQ(nothing.output, QString());
    EXPECT_EQ(nothing.errors, kNothingPosted);
}

// A journal that stopped reading (a pipe whose reader went away) does not turn a
// posting into a run killed by a signal: the status says what was posted, and
// standard error why the rows are missing.
TEST_F(RunOutput, AReaderThatWentAwayLeavesThePostingsStatus) {
    saleDay(today, 1);
    QProcess shell;
    shell.setProcessEnvironment(programEnvironment());
    shell.start(QStringLiteral("bash"),
                {QStringLiteral("-c"), QStringLiteral("printf 'masterkey\\n' | \"$@\" | : ; exit ${PIPESTATUS[1]}"),
                 QStringLiteral("bash"), QStringLiteral(QUELMAR_PROGRAM), db.serverEntry(ConnectionKind::Embedded),
                 QStringLiteral("SYSDBA"), QStringLiteral("-"), db.company()});
    ASSERT_TRUE(shell.waitForFinished(90000));
    EXPECT_EQ(shell.exitStatus(), QProcess::NormalExit);
    EXPECT_EQ(shell.exitCode(), 0);
    EXPECT_EQ(QString::fromUtf8(shell.readAllStandardError()),
              QStringLiteral("Contabiliza ventas contado: no se pudieron escribir en la salida estándar los "
                             "comprobantes contabilizados.\n"));
    EXPECT_EQ(postedInvoices(), 2);
}

// The simulation derives and saves the day's rows (replacing one already there),
// posts and prints, and keeps none of it; the real run then prints the same.
TEST_F(RunOutput, ASimulationPrintsWhatTheRealRunThenPostsAndKeepsNothing) {
    saleDay(today, 1);
    {
        TSQLConnection c;
        db.connect(c);
        c.Execute(QStringLiteral("insert into AJUSTE_CIERRE values (500, current_date, current_date, 19, 0.1, null)"));
    }
    const QStringList before = databaseSnapshot(db);

    const ProgramOutcome simulated = run({QStringLiteral("--simular")});
    EXPECT_EQ(simulated.status, 0);
    EXPECT_EQ(simulated.errors, QString());
    EXPECT_EQ(simulated.output, kHeading + voucherLine(today, 1));
    EXPECT_EQ(databaseSnapshot(db), before);

    const ProgramOutcome real = run();
    EXPECT_EQ(real.status, 0);
    EXPECT_EQ(real.output, simulated.output);
    EXPECT_NE(databaseSnapshot(db), before);

    const QStringList posted = databaseSnapshot(db);
    const ProgramOutcome again = run({QStringLiteral("--simular")});
    EXPECT_EQ(again.status, 1);
    EXPECT_EQ(again.output, QString());
    EXPECT_EQ(again.errors, kNothingPosted);
    EXPECT_EQ(databaseSnapshot(db), posted);
}

TEST_F(RunOutput, ASimulationEndsWithTheStatusTheRealRunWouldGive) {
    // A posting the database refuses (the standing factor is above 1) after the
    // day's rows were saved: status 2, and the saved rows are not left behind.
    addCashInvoice(db, 1, today);
    addStanding(db, 1, today, today, 19, 15000);
    const QStringList before = databaseSnapshot(db);
    const ProgramOutcome refused = run({QStringLiteral("--simular")});
    EXPECT_EQ(refused.status, 2);
    EXPECT_TRUE(refused.errors.contains(QStringLiteral("E_CONTADO_FACTOR"))) << refused.errors.toStdString();
    EXPECT_EQ(refused.output, QString());
    EXPECT_EQ(databaseSnapshot(db), before);
    EXPECT_EQ(run().status, 2);

    // A refused save of the day's rows: the whole batch is undone (the day's old
    // row, which it deleted first, is back), the posting goes on with that row,
    // status 3.
    {
        TSQLConnection c;
        db.connect(c);
        c.Execute(QStringLiteral("delete from AJUSTE_CIERRE"));
        c.Execute(QStringLiteral("insert into AJUSTE_CIERRE values (500, current_date, current_date, 19, 0.1, null)"));
        c.Execute(QStringLiteral("update AJUSTE_CIERRE_AUTO set AJCI_FACTOR = 0.7"));
    }
    addCashInvoice(db, 2, today);
    rejectAdjustments();
    const QStringList beforeSave = databaseSnapshot(db);
    const ProgramOutcome failedSave = run({QStringLiteral("--simular")});
    EXPECT_EQ(failedSave.status, 3) << failedSave.errors.toStdString();
    EXPECT_TRUE(failedSave.errors.contains(QStringLiteral("Ajuste rechazado por la prueba")));
    EXPECT_EQ(failedSave.output, kHeading + today.toString(Qt::ISODate) + QStringLiteral("\tPV01\tVC\t1\t2\t238.00\t23.80\t214.20\n"));
    EXPECT_EQ(databaseSnapshot(db), beforeSave);
    const ProgramOutcome real = run();
    EXPECT_EQ(real.status, 3);
    EXPECT_EQ(real.output, failedSave.output);
}

// --fecha posts that day as the nightly run posts today: both dates, and the day's
// rows derived from the standing rows that cover it.
TEST_F(RunOutput, AnotherDayIsPostedWithItsOwnStandingRows) {
    const QDate missed = today.addDays(-3);
    saleDay(missed, 1);
    addCashInvoice(db, 3, today);
    addStanding(db, 3, today, today, 19, 2000);

    const ProgramOutcome rehearsed = run({QStringLiteral("--simular"), QStringLiteral("--fecha"), missed.toString(Qt::ISODate)});
    EXPECT_EQ(rehearsed.status, 0);
    const ProgramOutcome posted = run({QStringLiteral("--fecha"), missed.toString(Qt::ISODate)});
    EXPECT_EQ(posted.status, 0) << posted.errors.toStdString();
    EXPECT_EQ(posted.output, kHeading + voucherLine(missed, 1));
    EXPECT_EQ(rehearsed.output, posted.output);
    EXPECT_EQ(postedInvoices(), 2); // today's sale waits for its own night
    EXPECT_EQ(queryValue(db, QStringLiteral("select count(*) from AJUSTE_CIERRE where AJCI_FECINI = '%1' and "
                                            "AJCI_FECFIN = '%1' and AJCI_FACTOR = 0.7")
                                 .arg(missed.toString(Qt::ISODate))),
              Value(1));

    // "ayer" is the day before the run's.
    addCashInvoice(db, 4, today.addDays(-1));
    const ProgramOutcome yesterday = run({QStringLiteral("--fecha"), QStringLiteral("ayer")});
    EXPECT_EQ(yesterday.status, 0);
    EXPECT_TRUE(yesterday.output.startsWith(kHeading + today.addDays(-1).toString(Qt::ISODate) + QLatin1Char('\t')))
        << yesterday.output.toStdString();
    EXPECT_EQ(postedInvoices(), 3);
}

TEST_F(RunOutput, ACommandLineThatCannotBeReadStopsTheRunBeforeAnythingConnects) {
    saleDay(today, 1);
    const QStringList before = databaseSnapshot(db);
    const struct {
        QStringList options;
        QString line;
    } refused[] = {
        {{QStringLiteral("--fecha"), QStringLiteral("30/12/2026")},
         QStringLiteral("La fecha '30/12/2026' no es válida: use AAAA-MM-DD, hoy o ayer.")},
        {{QStringLiteral("--fecha"), QStringLiteral("2026-02-30")},
         QStringLiteral("La fecha '2026-02-30' no es válida: use AAAA-MM-DD, hoy o ayer.")},
        {{QStringLiteral("--simulacion")},
         QStringLiteral("La opción --simulacion no existe (véase contabiliza-contado --help).")},
    };
    for (const auto& r : refused) {
        SCOPED_TRACE(r.options.join(QLatin1Char(' ')).toStdString());
        const ProgramOutcome outcome = run(r.options);
        EXPECT_EQ(outcome.status, 2);
        EXPECT_EQ(outcome.errors, QStringLiteral("Contabiliza ventas contado: ") + r.line + QLatin1Char('\n'));
        EXPECT_EQ(outcome.output, QString());
    }
    const ProgramOutcome missing = runProgram({QStringLiteral("--fecha")}, {}, {}, 20000);
    EXPECT_EQ(missing.status, 2);
    EXPECT_EQ(missing.errors, QStringLiteral("Contabiliza ventas contado: Falta el valor de la opción --fecha (véase "
                                             "contabiliza-contado --help).\n"));
    EXPECT_EQ(databaseSnapshot(db), before);
}
