// The unattended run on a shared workstation and a network nobody trusts: other
// accounts, sessions without a home, a suite folder anyone may write in, and a
// network that stops answering. The real program as a process, as a scheduler
// starts it.

#include "tests/app/ProgramRun.h"
#include "tests/app/WindowTest.h"
#include "tests/fixtures/PrivateServer.h"
#include "tests/fixtures/TcpRelay.h"

#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QThread>

#include <grp.h>
#include <pwd.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

const QString kAppTitle = QStringLiteral("Contabiliza ventas contado: ");
const QString kPassword = QStringLiteral("masterkey");
// Made by scripts/setup.sh: one account in the group firebird, one outside it.
const QString kAccountInGroup = QStringLiteral("quelmar-con-firebird");
const QString kAccountOutside = QStringLiteral("quelmar-sin-firebird");
// As cron and systemd start a run: no desktop session, and here no home either.
const QStringList kNoSession = {QStringLiteral("env"), QStringLiteral("-u"), QStringLiteral("HOME"),
                                QStringLiteral("-u"), QStringLiteral("XDG_RUNTIME_DIR")};

Value postedInvoices(const CompanyDatabase& db) {
    return queryValue(db, QStringLiteral("select count(*) from FACTURA where FACT_COMP_LOCAL is not null"));
}

class SharedWorkstation : public WindowTest {
protected:
    void SetUp() override {
        WindowTest::SetUp();
        installation.writeServerList(db.serverEntry(ConnectionKind::Embedded).toUtf8() + "\r\n");
    }
    QStringList login(const QString& company = QString()) const {
        return {db.serverEntry(ConnectionKind::Embedded), QStringLiteral("SYSDBA"), QStringLiteral("-"),
                company.isEmpty() ? db.company() : company};
    }
    ProgramOutcome run(const QStringList& arguments, const QStringList& launcher = kNoSession) const {
        return ProgramRun(arguments, kPassword.toUtf8() + '\n', {}, launcher + QStringList{QStringLiteral(QUELMAR_PROGRAM)})
            .finish(60000);
    }
    void writeInSuiteFolder(const QString& name, const QByteArray& contents) const {
        QFile file(installation.directory() + QLatin1Char('/') + name);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(contents);
    }
    QByteArray suitePath(const QString& name) const {
        return (installation.directory() + QLatin1Char('/') + name).toLocal8Bit();
    }
    // The day's adjustment rows are refused by the database: the save fails and
    // the error log gets a record.
    void refuseTheDaysRows() const {
        addStanding(db, 1, today.addDays(-1), today.addDays(1), 19, 7000);
        refuseAdjustmentRows(db);
    }
    const QDate today = QDate::currentDate();
    CompanyDatabase db;
};

TEST_F(SharedWorkstation, ARunThatGoesWellWritesNothingToStandardErrorWithoutASession) {
    addCashInvoice(db, 1, today);
    const ProgramOutcome posted = run(login());
    EXPECT_EQ(posted.status, 0);
    EXPECT_EQ(posted.errors, QString());
    const ProgramOutcome nothing = run(login());
    EXPECT_EQ(nothing.status, 1);
    // The program's own messages are still there.
    EXPECT_EQ(nothing.errors, kAppTitle + QStringLiteral("No se pudo contabilizar las facturas.\n"));
}

TEST_F(SharedWorkstation, ACompanyCodeThatLeavesTheCompaniesFolderIsRefusedBeforeConnecting) {
    addCashInvoice(db, 1, today);
    // "x/../01" would reach the company's own database: refused all the same.
    QDir(db.root()).mkpath(QStringLiteral("datos/x"));
    for (const QString& code : {QStringLiteral("x/../") + db.company(), QStringLiteral(".."), QStringLiteral("x\\y")}) {
        const ProgramOutcome refused = run(login(code));
        EXPECT_EQ(refused.status, 2) << code.toStdString();
        EXPECT_EQ(refused.errors, kAppTitle + QStringLiteral("El código de compañía '%1' no es válido: ni . ni .. ni "
                                                             "un código con / o \\ nombran la carpeta de una "
                                                             "compañía.\n")
                                                  .arg(code));
    }
    EXPECT_EQ(postedInvoices(db), Value(0));
}

// What anyone who may write in the suite's folder could plant there: a FIFO or
// /dev/zero as the server list, a FIFO or a link to another file as the error log.
TEST_F(SharedWorkstation, WhatIsPlantedInTheSuitesFolderNeitherHangsNorFillsTheMemory) {
    ASSERT_EQ(::unlink(suitePath(QStringLiteral("SERVIDORES.cfg")).constData()), 0);
    ASSERT_EQ(::symlink("/dev/zero", suitePath(QStringLiteral("SERVIDORES.cfg")).constData()), 0);
    const ProgramOutcome zero = run(login());
    EXPECT_EQ(zero.status, 2);
    EXPECT_TRUE(zero.errors.contains(QStringLiteral("no está en la lista de servidores."))) << zero.errors.toStdString();
    ::unlink(suitePath(QStringLiteral("SERVIDORES.cfg")).constData());
    ASSERT_EQ(::mkfifo(suitePath(QStringLiteral("SERVIDORES.cfg")).constData(), 0666), 0);
    const ProgramOutcome fifo = run(login());
    EXPECT_EQ(fifo.status, 2);
    EXPECT_TRUE(fifo.errors.contains(QStringLiteral("no está en la lista de servidores."))) << fifo.errors.toStdString();
    // The largest of these runs: /dev/zero once took 2 GB before the program aborted.
    rusage children{};
    ::getrusage(RUSAGE_CHILDREN, &children);
    EXPECT_LT(children.ru_maxrss, 1024L * 1024) << "kilobytes at the peak of one run";

    ::unlink(suitePath(QStringLiteral("SERVIDORES.cfg")).constData());
    installation.writeServerList(db.serverEntry(ConnectionKind::Embedded).toUtf8() + "\r\n");
    refuseTheDaysRows();
    addCashInvoice(db, 1, today);
    ASSERT_EQ(::mkfifo(suitePath(QStringLiteral("ERRORES.TXT")).constData(), 0666), 0);
    const ProgramOutcome log = run(login());
    EXPECT_EQ(log.status, 3) << log.errors.toStdString();
    EXPECT_EQ(postedInvoices(db), Value(1));

    // A failing save writes, in the name of whoever runs it, text a trigger chose.
    writeInSuiteFolder(QStringLiteral("contador.profile"), "untouched\n");
    ::unlink(suitePath(QStringLiteral("ERRORES.TXT")).constData());
    ASSERT_EQ(::symlink(suitePath(QStringLiteral("contador.profile")).constData(),
                        suitePath(QStringLiteral("ERRORES.TXT")).constData()),
              0);
    addCashInvoice(db, 2, today);
    EXPECT_EQ(run(login()).status, 3);
    QFile profile(installation.directory() + QStringLiteral("/contador.profile"));
    ASSERT_TRUE(profile.open(QIODevice::ReadOnly));
    EXPECT_EQ(profile.readAll(), QByteArray("untouched\n"));
}

// Firebird's embedded engine coordinates every process that opens a database
// through lock files in one folder of group firebird (mode 0770): every account
// that posts with it must belong to that group.
class TwoAccounts : public SharedWorkstation {
protected:
    void SetUp() override {
        if (::geteuid() != 0)
            GTEST_SKIP() << "other accounts are used as root only";
        for (const QString& account : {kAccountInGroup, kAccountOutside})
            if (!::getpwnam(account.toLocal8Bit().constData()))
                GTEST_SKIP() << "the account " << account.toStdString() << " is missing (scripts/setup.sh makes it)";
        SharedWorkstation::SetUp();
        // Both accounts may read the program, the suite's folder and the company's
        // database, as on a workstation set up for the suite.
        program = programs.path() + QStringLiteral("/contabiliza-contado");
        ASSERT_TRUE(QFile::copy(QStringLiteral(QUELMAR_PROGRAM), program));
        for (const QString& dir : {programs.path(), installation.directory() + QStringLiteral("/.."),
                                   installation.configFolder(), installation.configFolder() + QStringLiteral("/Tandeo"),
                                   installation.directory(), db.root(), db.root() + QStringLiteral("/datos"),
                                   QFileInfo(db.file()).path()})
            ::chmod(dir.toLocal8Bit().constData(), 0777);
        ::chmod(program.toLocal8Bit().constData(), 0755);
        for (const QString& file : {installation.settingFile(), installation.directory() + QStringLiteral("/SERVIDORES.cfg"),
                                    db.file()})
            ::chmod(file.toLocal8Bit().constData(), 0666);
    }
    QStringList as(const QString& account) const {
        return QStringList{QStringLiteral("setpriv"), QStringLiteral("--reuid=") + account,
                           QStringLiteral("--regid=") + account, QStringLiteral("--init-groups")} +
               kNoSession + QStringList{program};
    }
    ProgramOutcome runAs(const QString& account) const {
        return ProgramRun(login(), kPassword.toUtf8() + '\n', {}, as(account)).finish(60000);
    }
    QTemporaryDir programs;
    QString program;
};

TEST_F(TwoAccounts, OnlyAnAccountOfTheGroupFirebirdPostsAndTheOtherIsToldWhatToDo) {
    addCashInvoice(db, 1, today);
    const ProgramOutcome outside = runAs(kAccountOutside);
    EXPECT_EQ(outside.status, 2);
    EXPECT_EQ(outside.errors, kAppTitle + QStringLiteral("La cuenta %1 no puede usar el motor local de Firebird: debe "
                                                         "pertenecer al grupo firebird (adduser %1 firebird, y "
                                                         "volver a iniciar la sesión).\n")
                                              .arg(kAccountOutside));
    EXPECT_EQ(postedInvoices(db), Value(0));

    const ProgramOutcome inGroup = runAs(kAccountInGroup);
    EXPECT_EQ(inGroup.status, 0) << inGroup.errors.toStdString();
    EXPECT_EQ(inGroup.errors, QString());
    EXPECT_EQ(postedInvoices(db), Value(1));
    // And the administrator's own run next finds nothing left, sharing the lock files.
    EXPECT_EQ(run(login()).status, 1);
}

// A network that stops answering in the middle of the posting (a relay that stops
// forwarding once the server has the posting's statement) holds the run until its
// time limit, not for ever. The relay tells the posting by its statement, so the
// server is one without wire encryption and the machine lets it through.
TEST(NetworkFreeze, AFrozenNetworkEndsTheRunAtItsTimeLimitAndLeavesTheTransactionToTheServer) {
    InstallationFolder installation;
    CompanyDatabase db;
    addCashInvoice(db, 1, QDate::currentDate());
    const PrivateServer server({QStringLiteral("WireCrypt = Disabled")});
    const QString direct = server.address() + QLatin1Char(':') + db.root();
    auto relay = std::make_unique<TcpRelay>(server.port());
    // The statement is prepared; the next message opens it and fetches its first
    // rows, so the procedure posts, and the server's answer never comes back.
    relay->freezeAfterClientSends("contado_kalden", 1);
    const QString frozen = relay->address() + QLatin1Char(':') + db.root();
    installation.writeServerList(frozen.toUtf8() + "\r\n" + direct.toUtf8() + "\r\n");
    installation.writeSetting("Directorio=" + installation.directory().toUtf8() + "\nCifradoOpcional=true\n");
    auto arguments = [&](const QString& entry) {
        return QStringList{QStringLiteral("--tiempo-maximo"), QStringLiteral("20"), entry, QStringLiteral("SYSDBA"),
                           QStringLiteral("-"), db.company()};
    };

    ProgramRun run(arguments(frozen), kPassword.toUtf8() + '\n');
    QElapsedTimer clock;
    clock.start();
    qint64 frozenAtMs = -1;
    while (!run.waitForEnd(20) && clock.elapsed() < 90000)
        if (frozenAtMs < 0 && relay->frozen())
            frozenAtMs = clock.elapsed();
    const ProgramOutcome outcome = run.finish(1000);
    ASSERT_GE(frozenAtMs, 0) << "the posting never started: " << outcome.errors.toStdString();
    EXPECT_EQ(outcome.status, 2);
    EXPECT_EQ(outcome.errors,
              kAppTitle + QStringLiteral("La ejecución se detuvo al cumplirse su tiempo máximo de 20 segundos.\n"));
    std::printf("frozen %lld ms after the start; the run ended %lld ms later\n", frozenAtMs,
                outcome.elapsedMs - frozenAtMs);

    // While the server still holds the vanished run's transaction, the next run
    // waits on its locks; once the server sees the connection gone, it rolls the
    // transaction back and the next run posts the day whole.
    const ProgramOutcome blocked = ProgramRun(arguments(direct), kPassword.toUtf8() + '\n').finish(90000);
    EXPECT_EQ(blocked.status, 2);
    EXPECT_TRUE(blocked.errors.contains(QStringLiteral("tiempo máximo de 20 segundos"))) << blocked.errors.toStdString();
    relay.reset();
    const ProgramOutcome next = ProgramRun(arguments(direct), kPassword.toUtf8() + '\n').finish(90000);
    EXPECT_EQ(next.status, 0) << next.errors.toStdString();
}

} // namespace
