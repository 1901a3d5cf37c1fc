// Errors of providers and cached datasets, end to end on the real engine: what is
// logged, what the person reads, and that the operation stops silently.

#include "data/DatabaseError.h"
#include "data/FormatSettings.h"
#include "errors/ErrorHandlers.h"
#include "errors/ErrorLog.h"
#include "errors/ErrorTranslation.h"
#include "tests/fixtures/DataSetRig.h"

#include <gtest/gtest.h>

#include <QFile>
#include <QTemporaryDir>

#include <utility>

#include <fcntl.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

namespace {

class ErrorHandling : public ::testing::Test {
protected:
    // The date and time formats are fixed first so that log records have a known shape.
    // PacketRecords is set to -1 before the hook-up, and the first test expects 1000 afterwards,
    // which shows that ConfigurarProviders rewrites it.
    void SetUp() override {
        FormatSettings s;
        s.shortDateFormat = QStringLiteral("yyyy/MM/dd");
        s.longTimeFormat = QStringLiteral("HH:mm:ss");
        FormatSettings::setCurrent(s);
        rig.CAjuste.PacketRecords = -1; // as the window's data module has it, until the hook-up
        // Only PAjuste and CAjuste are listed here. PRepArticulos exists in the rig but is left
        // out, and the first test checks that it stays unhooked.
        handlers.ConfigurarProviders({{&rig.PAjuste}, {std::vector<OwnedComponent>{{&rig.CAjuste}, {std::monostate{}}}}});
    }
    // A missing log gives an empty list, and the graceful-close test relies on that. Records end
    // in CRLF, so a message that itself holds a CRLF would come back as two entries.
    QStringList logLines() {
        QFile f(errorLogPath(directory));
        if (!f.open(QIODevice::ReadOnly))
            return {};
        return QString::fromLatin1(f.readAll()).split(QStringLiteral("\r\n"), Qt::SkipEmptyParts);
    }
    // This only changes the cached dataset. Nothing reaches the server until ApplyUpdates, which
    // is where key and foreign-key violations surface.
    void insertRow(int rate, int id = 0) {
        rig.CAjuste.Insert();
        rig.CAjuste.FieldByName(QStringLiteral("AJCI_ID")).setAsInteger(id);
        rig.CAjuste.FieldByName(QStringLiteral("AJCI_PORC")).setAsCurrency(Currency::fromInteger(rate));
        rig.CAjuste.Post();
    }

    // Members are built in declaration order, so installation must come before directory, which
    // copies its path.
    QTemporaryDir installation;
    QString directory = installation.path();
    std::vector<QString> dialogs;
    QStringList warnings;
    int beeps = 0;
    // The callbacks give, in order: the log folder, the user name that appears in each record, the
    // warning sink, the beep, and the dialog. The dialog callback also counts a beep, so one
    // warning plus one dialog makes two beeps.
    ErrorHandlers handlers{ErrorContext{
        [this] { return directory; },
        [] { return QStringLiteral("contador"); },
        [this](const QString& text) { warnings << text; },
        [this] { ++beeps; },
        [this](const QString& text) { ++beeps, dialogs.push_back(text); },
    }};
    DataSetRig rig;
};

TEST_F(ErrorHandling, TheHookUpReachesEveryProviderAndDatasetItOwns) {
    EXPECT_TRUE(bool(rig.PAjuste.OnUpdateError));
    EXPECT_TRUE(bool(rig.CAjuste.OnPostError) && bool(rig.CAjuste.OnEditError) && bool(rig.CAjuste.OnDeleteError));
    EXPECT_EQ(rig.CAjuste.PacketRecords, 1000);
    EXPECT_FALSE(bool(rig.PRepArticulos.OnUpdateError)); // not listed: left alone
}

// ApplyUpdates(0) returns one error each time. On the second call the rejected key-500 row is
// still pending, so it fails first and the rate-7 row is never tried. That is why both dialogs
// carry the key-violation sentence.
TEST_F(ErrorHandling, AKeyViolationWhileApplyingIsNamedWithTheTableWord) {
    rig.TAjuste.Name = QStringLiteral("TAjuste");
    rig.addAdjustment(500, QDate(2026, 5, 23), Currency::fromInteger(19), Currency::fromUnits(8000));
    rig.CAjuste.Open();
    insertRow(5, 500); // the key exists already
    EXPECT_EQ(rig.CAjuste.ApplyUpdates(0), 1);
    insertRow(7);      // no such rate
    EXPECT_EQ(rig.CAjuste.ApplyUpdates(0), 1); // the first row fails again and stops the apply
    ASSERT_EQ(dialogs.size(), 2u);
    EXPECT_EQ(dialogs[0], QStringLiteral("Ya existe el registro en la tabla Ajuste"));
    EXPECT_EQ(dialogs[1], QStringLiteral("Ya existe el registro en la tabla Ajuste"));

    // Closing and reopening drops the pending rows, so only the rate-7 row is applied. Its
    // foreign-key violation gets the relation sentence.
    rig.CAjuste.Close();
    rig.CAjuste.Open();
    insertRow(7);
    EXPECT_EQ(rig.CAjuste.ApplyUpdates(-1), 1);
    EXPECT_EQ(dialogs.back(), QStringLiteral("Está borrando o insertando un registro en la tabla Ajuste que tiene "
                                             "una relación con otra tabla."));
    // Every failure was logged with the server's own text.
    const QStringList lines = logLines();
    // There are at least three records: two primary-key failures, then the foreign-key one. Each
    // has date,time,user,message fields, and the message is the server's untranslated text.
    ASSERT_GE(lines.size(), 3);
    EXPECT_TRUE(lines[0].contains(QStringLiteral(",contador,SQL Server Error: violation of PRIMARY")));
    EXPECT_TRUE(lines.last().contains(QStringLiteral(",contador,SQL Server Error: violation of FOREIGN")));
    EXPECT_TRUE(warnings.isEmpty()); // the provider path leaves Panel5 alone
}

// Post throws EAbort and leaves the dataset in insert, so the person can fill the field and post
// again. The dialog lists each missing field followed by ", ". The warning is prefixed with the
// dataset name, while the log keeps only the raw message.
TEST_F(ErrorHandling, ARequiredFieldLeftEmptyIsNamedAndThePostStopsSilently) {
    rig.CAjuste.Open();
    rig.CAjuste.Insert();
    rig.CAjuste.FieldByName(QStringLiteral("AJCI_PORC")).setAsCurrency(Currency::fromInteger(5));
    EXPECT_THROW(rig.CAjuste.Post(), EAbort);
    EXPECT_EQ(rig.CAjuste.State(), TDataSetState::dsInsert);
    ASSERT_EQ(dialogs.size(), 1u);
    EXPECT_EQ(dialogs[0], QStringLiteral("Los campos AJCI_ID,  son obligatorios."));
    EXPECT_EQ(warnings, QStringList{QStringLiteral("CAjuste: Field 'AJCI_ID' must have a value")});
    EXPECT_EQ(beeps, 2); // the warning's and the dialog's
    const QStringList lines = logLines();
    ASSERT_EQ(lines.size(), 1);
    EXPECT_TRUE(lines[0].endsWith(QStringLiteral(",contador,Field 'AJCI_ID' must have a value")));
}

// The response is preset to rrSkip so the test can see it come back unchanged: a graceful close is
// swallowed with no record, no dialog and no beep.
TEST_F(ErrorHandling, AGracefulCloseIsNeitherLoggedNorShown) {
    TResolverResponse response = TResolverResponse::rrSkip;
    handlers.ManejarError(&rig.PAjuste, &rig.CAjuste, EDatabaseError(QStringLiteral("Connection Closed Gracefully.")),
                          UpdateKind::ukInsert, response);
    EXPECT_EQ(response, TResolverResponse::rrSkip);
    EXPECT_TRUE(dialogs.empty());
    EXPECT_TRUE(logLines().isEmpty());
    EXPECT_EQ(beeps, 0);
}

// Text without a known translation turns the response into rrAbort and is shown as is. Translation
// matches the whole text exactly, so "Key violation" stays English while "key violation." is
// translated.
TEST_F(ErrorHandling, OtherTextsAreShownUnchangedAndComparisonsAreExact) {
    TResolverResponse response = TResolverResponse::rrSkip;
    const QString odd = QStringLiteral("SQL Server Error: Violation of PRIMARY or UNIQUE");
    handlers.ManejarError(&rig.PAjuste, &rig.CAjuste, EDatabaseError(odd), UpdateKind::ukInsert, response);
    EXPECT_EQ(response, TResolverResponse::rrAbort);
    EXPECT_EQ(dialogs.back(), odd);
    EXPECT_EQ(translateDataSetError(QStringLiteral("Key violation"), rig.CAjuste), QStringLiteral("Key violation"));
    EXPECT_EQ(translateDataSetError(QStringLiteral("key violation."), rig.CAjuste),
              QStringLiteral("Ya existe un registro con el mismo "));
    EXPECT_EQ(translateDataSetError(QStringLiteral("Cannot delete master record with details"), rig.CAjuste),
              QStringLiteral("Error. Borre antes los detalles dependientes del registro."));
}

// The password case matches on the first line and replaces both lines. The missing-file and
// missing-host cases take the name from between the quotes. Anything unmatched is prefixed with a
// generic sentence.
TEST(ConnectionErrorTranslation, ClientErrorsGetSentences) {
    EXPECT_EQ(translateConnectionError(QStringLiteral("SQL Server Error: I/O error")),
              QStringLiteral("Se presento el siguiente error: SQL Server Error: I/O error"));
    EXPECT_EQ(translateConnectionError(QStringLiteral("dbExpress Error: [0x000C] Invalid Username/Password\r\n"
                                                      "SQL Server Error: Your user name and password are not defined.")),
              QStringLiteral("El nombre de Usuario o la clave son incorrectas."));
    EXPECT_EQ(translateConnectionError(QStringLiteral("dbExpress Error: I/O error for file \"/x/quelmar.fdb\" etc")),
              QStringLiteral("No se encontró el archivo o la ruta /x/quelmar.fdb"));
    EXPECT_EQ(translateConnectionError(QStringLiteral("dbExpress Error: Unable to complete network request to host \"srv\".")),
              QStringLiteral("No se encontró el equipo servidor con nombre srv"));
    EXPECT_TRUE(translateConnectionError(QStringLiteral("dbExpress Error: [0x0015] Connection failed"))
                    .startsWith(QStringLiteral("No se encontró el servidor Interbase/Firebird.")));
    EXPECT_EQ(translateConnectionError(QStringLiteral("dbExpress Error: other")),
              QStringLiteral("Se presento el siguiente error: dbExpress Error: other"));
}

// A record is written as short date, long time, user and message, then CRLF. Text is written as
// Latin-1, so í becomes 0xED. CRLF and commas inside the message are kept unescaped, and an empty
// user leaves an empty field.
TEST(ErrorLogFile, RecordsAreWrittenByteForByte) {
    FormatSettings s;
    s.shortDateFormat = QStringLiteral("dd/MM/yyyy");
    s.longTimeFormat = QStringLiteral("HH:mm:ss");
    FormatSettings::setCurrent(s);
    QTemporaryDir dir;
    const QDateTime first(QDate(2026, 5, 23), QTime(9, 5, 7));
    ASSERT_TRUE(appendErrorLog(dir.path(), first, QStringLiteral("ana"), QStringLiteral("línea 1\r\nlínea 2")));
    ASSERT_TRUE(appendErrorLog(dir.path(), first.addSecs(1), QString(), QStringLiteral("x,y")));
    QFile f(errorLogPath(dir.path()));
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    EXPECT_EQ(f.readAll(), QByteArray("23/05/2026,09:05:07,ana,l\xEDnea 1\r\nl\xEDnea 2\r\n"
                                      "23/05/2026,09:05:08,,x,y\r\n"));
    // An unwritable log is skipped without a word.
    EXPECT_FALSE(appendErrorLog(dir.path() + QStringLiteral("/no/such/folder"), first, QString(), QStringLiteral("m")));
    // The log path is the directory joined to ERRORES.TXT with a slash, so an empty directory
    // gives a root path.
    EXPECT_EQ(errorLogPath(QString()), QStringLiteral("/ERRORES.TXT"));
}

// Every user of the suite may write in its folder, so anyone may plant something
// under the log's name: a record of a failing save must never follow a link into
// another file, wait on a FIFO, or write to a device.
TEST(ErrorLogFile, OnlyARegularFileOfItsOwnIsAppendedTo) {
    QTemporaryDir dir;
    const QDateTime when(QDate(2026, 5, 23), QTime(9, 5, 7));
    const QByteArray log = errorLogPath(dir.path()).toLocal8Bit();
    const QString victim = dir.path() + QStringLiteral("/someone-elses.txt");
    QFile file(victim);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write("untouched\n");
    file.close();
    auto victimHolds = [&] {
        QFile f(victim);
        return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
    };

    // A symbolic link to an existing file is refused.
    ASSERT_EQ(::symlink(victim.toLocal8Bit().constData(), log.constData()), 0);
    EXPECT_FALSE(appendErrorLog(dir.path(), when, QStringLiteral("ana"), QStringLiteral("trigger text")));
    ::unlink(log.constData());
    // A link to nothing yet would create the file it names.
    const QByteArray planted = (dir.path() + QStringLiteral("/planted")).toLocal8Bit();
    // A link to a path that does not exist yet is refused as well, and the file it names must not
    // be created.
    ASSERT_EQ(::symlink(planted.constData(), log.constData()), 0);
    EXPECT_FALSE(appendErrorLog(dir.path(), when, QStringLiteral("ana"), QStringLiteral("m")));
    EXPECT_NE(::access(planted.constData(), F_OK), 0);
    ::unlink(log.constData());
    // A hard link shares the victim's inode. Refusing it, like the links above, leaves the
    // victim's contents untouched.
    ASSERT_EQ(::link(victim.toLocal8Bit().constData(), log.constData()), 0);
    EXPECT_FALSE(appendErrorLog(dir.path(), when, QStringLiteral("ana"), QStringLiteral("m")));
    ::unlink(log.constData());
    EXPECT_EQ(victimHolds(), QByteArray("untouched\n"));

    // A FIFO with nobody reading, and one somebody reads: nothing waits, nothing is sent.
    ASSERT_EQ(::mkfifo(log.constData(), 0600), 0);
    // With no reader, the FIFO is refused without blocking.
    EXPECT_FALSE(appendErrorLog(dir.path(), when, QStringLiteral("ana"), QStringLiteral("m")));
    // A non-blocking read-side open of a FIFO succeeds even with no writer. Reading afterwards
    // gives 0 or -1, and either way no byte was sent.
    const int reader = ::open(log.constData(), O_RDONLY | O_NONBLOCK);
    ASSERT_GE(reader, 0);
    EXPECT_FALSE(appendErrorLog(dir.path(), when, QStringLiteral("ana"), QStringLiteral("m")));
    char byte;
    EXPECT_LE(::read(reader, &byte, 1), 0);
    ::close(reader);
    ::unlink(log.constData());

    // A link to a device, and a directory under the log's name, are both refused.
    ASSERT_EQ(::symlink("/dev/null", log.constData()), 0);
    EXPECT_FALSE(appendErrorLog(dir.path(), when, QStringLiteral("ana"), QStringLiteral("m")));
    ::unlink(log.constData());
    ASSERT_EQ(::mkdir(log.constData(), 0700), 0);
    EXPECT_FALSE(appendErrorLog(dir.path(), when, QStringLiteral("ana"), QStringLiteral("m")));
}

// The log holds user names and database errors: a new one gives nothing to those
// outside the suite's group, and the umask says what the group gets.
TEST(ErrorLogFile, ANewLogIsReadByNobodyOutsideTheGroup) {
    // umask(0) returns the old mask so it can be restored afterwards. Each expected mode is 0660
    // with the mask's bits removed: for example, 022 gives 0640 and 077 gives 0600. Even with mask
    // 0, others get nothing.
    const mode_t previous = ::umask(0);
    for (const auto& [mask, mode] : {std::pair<mode_t, mode_t>{0, 0660}, {022, 0640}, {002, 0660}, {077, 0600}}) {
        QTemporaryDir dir;
        ::umask(mask);
        ASSERT_TRUE(appendErrorLog(dir.path(), QDateTime(QDate(2026, 1, 1), QTime(0, 0)), QString(),
                                   QStringLiteral("m")));
        struct stat info {};
        ASSERT_EQ(::stat(errorLogPath(dir.path()).toLocal8Bit().constData(), &info), 0);
        EXPECT_EQ(info.st_mode & 07777, mode) << "umask " << std::oct << mask;
    }
    ::umask(previous);
}

// Two forked children each append 400 records of a 300-character message at the same moment. _exit
// ends each child without running the parent's teardown.
TEST(ErrorLogFile, TwoProgramsAppendingAtOnceNeverMixTheirRecords) {
    QTemporaryDir dir;
    const QString message = QString(300, QLatin1Char('m'));
    constexpr int kRecords = 400;
    std::vector<pid_t> children;
    for (char who : {'a', 'b'}) {
        const pid_t pid = fork();
        if (pid == 0) {
            for (int i = 0; i < kRecords; ++i)
                appendErrorLog(dir.path(), QDateTime(QDate(2026, 1, 1), QTime(0, 0)), QString(1, QLatin1Char(who)), message);
            _exit(0);
        }
        children.push_back(pid);
    }
    for (pid_t pid : children)
        waitpid(pid, nullptr, 0);
    QFile f(errorLogPath(dir.path()));
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    // Records end in CRLF, so splitting on LF leaves each line ending in CR. Any interleaved write
    // would break the message-plus-CR ending.
    const QList<QByteArray> lines = f.readAll().split('\n');
    int a = 0, b = 0;
    for (const QByteArray& line : lines) {
        if (line.isEmpty())
            continue;
        // Lines without ",a," count as b, so equal counts of 400 also confirm that no record was
        // lost or merged.
        ASSERT_TRUE(line.endsWith(message.toLatin1() + '\r')) << line.left(40).toStdString();
        (line.contains(",a,") ? a : b)++;
    }
    EXPECT_EQ(a, kRecords);
    EXPECT_EQ(b, kRecords);
}

} // namespace
