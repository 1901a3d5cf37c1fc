// The unattended run's error paths under a memory checker (valgrind's memcheck):
// a refused connection and a failing save read no memory they should not and
// decide nothing on a value never set, in the program's own code.

#include "tests/app/ProgramRun.h"
#include "tests/app/WindowTest.h"

#include <QFile>
#include <QFileInfo>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QXmlStreamReader>

namespace {

const QString kPassword = QStringLiteral("masterkey");

// One error memcheck reported: its kind, and the code it was found in (the
// innermost frame's object; empty for code in no file, such as code made at run
// time).
struct MemoryError {
    QString kind;
    QString object;
    QString function;
};

// One <error> of the report: its kind and the first frame of its first stack.
MemoryError readError(QXmlStreamReader& xml) {
    MemoryError error;
    bool stackRead = false;
    while (xml.readNextStartElement()) {
        if (xml.name() == QStringLiteral("kind")) {
            error.kind = xml.readElementText();
        } else if (xml.name() == QStringLiteral("stack") && !stackRead) {
            stackRead = true;
            if (xml.readNextStartElement()) // the innermost frame
                while (xml.readNextStartElement()) {
                    if (xml.name() == QStringLiteral("obj"))
                        error.object = xml.readElementText();
                    else if (xml.name() == QStringLiteral("fn"))
                        error.function = xml.readElementText();
                    else
                        xml.skipCurrentElement();
                }
            xml.skipCurrentElement(); // the outer frames
        } else {
            xml.skipCurrentElement();
        }
    }
    return error;
}

std::vector<MemoryError> memoryErrors(const QString& xmlFile) {
    QFile file(xmlFile);
    if (!file.open(QIODevice::ReadOnly))
        return {{QStringLiteral("no report"), QString(), xmlFile}};
    QXmlStreamReader xml(&file);
    std::vector<MemoryError> errors;
    if (xml.readNextStartElement()) // valgrindoutput
        while (xml.readNextStartElement()) {
            if (xml.name() == QStringLiteral("error"))
                errors.push_back(readError(xml));
            else
                xml.skipCurrentElement();
        }
    return errors;
}

class MemoryChecked : public WindowTest {
protected:
    void SetUp() override {
#ifdef QUELMAR_SANITIZED
        GTEST_SKIP() << "a sanitizer build cannot run under valgrind; the plain build checks this";
#endif
        if (QStandardPaths::findExecutable(QStringLiteral("valgrind")).isEmpty())
            GTEST_SKIP() << "valgrind is missing (scripts/setup.sh installs it)";
        WindowTest::SetUp();
        installation.writeServerList(db.serverEntry(ConnectionKind::Embedded).toUtf8() + "\r\n");
    }

    // Runs the program under memcheck and returns the errors found in its own code.
    std::vector<MemoryError> runChecked(const QStringList& arguments, int expectedStatus) {
        const QString report = reports.filePath(QStringLiteral("memcheck-%1.xml").arg(++runs));
        const ProgramOutcome outcome =
            ProgramRun(arguments, kPassword.toUtf8() + '\n', {},
                       {QStringLiteral("valgrind"), QStringLiteral("--xml=yes"), QStringLiteral("--xml-file=") + report,
                        QStringLiteral("--track-origins=yes"), QStringLiteral(QUELMAR_PROGRAM)})
                .finish(180000);
        EXPECT_EQ(outcome.status, expectedStatus) << outcome.errors.toStdString();
        const QString program = QFileInfo(QStringLiteral(QUELMAR_PROGRAM)).canonicalFilePath();
        std::vector<MemoryError> own;
        for (const MemoryError& e : memoryErrors(report)) {
            if (e.kind.startsWith(QStringLiteral("Leak")))
                continue;
            std::printf("memcheck: %s in %s\n", qPrintable(e.kind), qPrintable(e.object));
            if (e.object.isEmpty() || QFileInfo(e.object).canonicalFilePath() == program)
                own.push_back(e);
        }
        return own;
    }

    const QDate today = QDate::currentDate();
    CompanyDatabase db;
    QTemporaryDir reports;
    int runs = 0;
};

std::string described(const std::vector<MemoryError>& errors) {
    std::string text;
    for (const MemoryError& e : errors)
        text += (e.kind + QStringLiteral(" in ") +
                 (e.object.isEmpty() ? QStringLiteral("code of no file, made at run time") : e.function) +
                 QLatin1Char('\n'))
                    .toStdString();
    return text;
}

TEST_F(MemoryChecked, ARefusedConnectionAndAFailingSaveTouchNoMemoryAmiss) {
    // Companies that do not exist: the message of the refusal is composed and
    // written. Its length decides what lies past its end in memory, so it comes
    // in a few.
    for (const QString& missing : {QStringLiteral("9"), QStringLiteral("99"), QStringLiteral("999"), QStringLiteral("9999")}) {
        const std::vector<MemoryError> refused = runChecked(
            {db.serverEntry(ConnectionKind::Embedded), QStringLiteral("SYSDBA"), QStringLiteral("-"), missing}, 2);
        EXPECT_TRUE(refused.empty()) << missing.toStdString() << ":\n" << described(refused);
    }

    addCashInvoice(db, 1, today);
    addStanding(db, 1, today.addDays(-1), today.addDays(1), 19, 7000);
    refuseAdjustmentRows(db);
    const std::vector<MemoryError> failedSave = runChecked(
        {db.serverEntry(ConnectionKind::Embedded), QStringLiteral("SYSDBA"), QStringLiteral("-"), db.company()}, 3);
    EXPECT_TRUE(failedSave.empty()) << described(failedSave);
}

} // namespace
