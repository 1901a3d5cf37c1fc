// --help, -h and --version: answered before anything else; and the icon the
// program shows in its window.

#include "app/CommandLineHelp.h"
#include "app/Tfvestacol.h"

#include <QGuiApplication>
#include <QIcon>
#include <QImage>
#include <QPixmap>
#include <QPointer>
#include <QProcess>

#include <gtest/gtest.h>

#include <cstdio>
#include <string>
#include <utility>

namespace {

// What printAnswer wrote, and the status it gave.
std::pair<int, std::string> printed(const char* text) {
    // printAnswer writes into a temporary file, which is rewound and read back byte by byte to its
    // end, so the text is compared exactly as written.
    std::FILE* out = std::tmpfile();
    const int status = printAnswer(text, out);
    std::rewind(out);
    std::string written;
    for (int c; (c = std::fgetc(out)) != EOF;) written += char(c);
    std::fclose(out);
    return {status, written};
}

TEST(CommandLineHelpTest, AnAnswerIsPrintedWhole) {
    // Each answer must come back unchanged with status 0; the version line is the program name,
    // the build's version and a newline.
    EXPECT_EQ(printed(usageText()), std::pair(0, std::string(usageText())));
    EXPECT_EQ(printed(versionLine()), std::pair(0, std::string("contabiliza-contado " QUELMAR_VERSION "\n")));
}

TEST(CommandLineHelpTest, AnAnswerThatCannotBeWrittenIsNoSuccess) {
    // /dev/full can be opened, but every write to it fails for lack of space, so the answer cannot
    // be written and status 2 is expected.
    std::FILE* full = std::fopen("/dev/full", "w");
    ASSERT_NE(full, nullptr);
    EXPECT_EQ(printAnswer(usageText(), full), 2);
    std::fclose(full);
}

TEST(CommandLineHelpTest, TheHelpDescribesTheCommandLineAScriptNeeds) {
    const std::string help = usageText();
    for (const char* text : {"SERVIDOR USUARIO CLAVE COMPAÑÍA", "\"-\"", "entrada estándar", "SERVIDORES.cfg",
                             "ERRORES.TXT", "XDG_CONFIG_DIRS", "Tandeo/QuelmarERP2026.conf", "--version",
                             "--simular", "--fecha FECHA", "--tiempo-maximo SEGUNDOS", "CifradoOpcional=true",
                             "Salida estándar", "FECHA PREFIJO TIPO NUMERO FACTURAS"})
        EXPECT_NE(help.find(text), std::string::npos) << text;
    // Each of the statuses 0 to 3 must start an indented line of its own.
    for (const char* status : {"\n  0  ", "\n  1  ", "\n  2  ", "\n  3  "})
        EXPECT_NE(help.find(status), std::string::npos) << "exit status" << status;
    // A terminal of 80 columns shows every line whole.
    for (size_t start = 0, end; (end = help.find('\n', start)) != std::string::npos; start = end + 1)
        EXPECT_LE(QString::fromUtf8(help.substr(start, end - start)).size(), 80) << help.substr(start, end - start);
}

// The program itself answers without a display: one that cannot be reached would
// make creating the window fail, so a clean answer shows that none was made.
TEST(CommandLineHelpTest, TheProgramAnswersWithoutOpeningAWindow) {
    for (const QString& option : {QStringLiteral("--help"), QStringLiteral("-h"), QStringLiteral("--version")}) {
        QProcess p;
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        // Removing QT_QPA_PLATFORM drops any platform the test's environment chose, so trying to
        // open a window would fail rather than succeed offscreen.
        env.insert(QStringLiteral("DISPLAY"), QStringLiteral(":93"));
        env.remove(QStringLiteral("QT_QPA_PLATFORM"));
        p.setProcessEnvironment(env);
        p.start(QStringLiteral(QUELMAR_PROGRAM), {option});
        p.closeWriteChannel();
        ASSERT_TRUE(p.waitForFinished(30000)) << option.toStdString();
        EXPECT_EQ(p.exitStatus(), QProcess::NormalExit);
        EXPECT_EQ(p.exitCode(), 0) << option.toStdString();
        EXPECT_TRUE(p.readAllStandardError().isEmpty()) << option.toStdString();
        const QByteArray printed = p.readAllStandardOutput();
        // Only --version gets the version line; --help and -h both print the full usage text, byte
        // for byte.
        EXPECT_EQ(printed, option == QStringLiteral("--version") ? QByteArray(versionLine()) : QByteArray(usageText()));
    }
}

TEST(WindowIconTest, TheWindowShowsTheProgramsDrawing) {
    const QImage drawn = QGuiApplication::windowIcon().pixmap(48, 48).toImage();
    ASSERT_FALSE(drawn.isNull()) << "no icon, or no SVG icon engine";
    // Drawn, not blank: the ledger's green and the coins' gold are both there.
    bool green = false, gold = false;
    for (int y = 0; y < drawn.height(); ++y)
        for (int x = 0; x < drawn.width(); ++x) {
            const QColor c = drawn.pixelColor(x, y);
            // Pixels with alpha below 200 are skipped, so faint edge blending does not count as a
            // colour.
            if (c.alpha() < 200) continue;
            // A pixel such as (40, 120, 60) counts as green, because 120 is above 40 + 40 and
            // above 60.
            green = green || (c.green() > c.red() + 40 && c.green() > c.blue());
            // A pixel such as (230, 180, 60) counts as gold: red above 200, green above 150 and
            // blue below 130.
            gold = gold || (c.red() > 200 && c.green() > 150 && c.blue() < 130);
        }
    EXPECT_TRUE(green);
    EXPECT_TRUE(gold);
    const QPointer<Tfvestacol> window = new Tfvestacol;
    // Equal cache keys mean the window carries the application-wide icon itself rather than one of
    // its own.
    EXPECT_EQ(window->windowIcon().cacheKey(), QGuiApplication::windowIcon().cacheKey());
    delete window;
}

} // namespace
