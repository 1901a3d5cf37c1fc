// Contabiliza ventas contado: posts a point of sale's daily cash sales into a
// company's database.
//
//   contabiliza-contado [OPTIONS] [SERVER USER PASSWORD COMPANY]
//                       the window (with the four arguments, the unattended run;
//                       PASSWORD "-" reads standard input; the options --simular,
//                       --fecha and --tiempo-maximo shape the unattended run)
//   contabiliza-contado --screenshot FILE.png            saves a picture of the window
//
// Exit status: 0 when the posting returned rows (or the window was closed without
// posting), 1 when it returned none, 2 when a run stopped before the posting's result
// (a command line that cannot be read included), 3 when it posted after saving the
// day's adjustment rows failed. With no display the program runs on the offscreen
// platform and writes every message to the standard error stream as one line;
// without the four arguments it then has nothing to do.

#include "app/Application.h"
#include "app/CommandLine.h"
#include "app/CommandLineHelp.h"
#include "config/messages/ExitStatus.h"
#include "app/HeadlessMessages.h"
#include "app/PasswordArgument.h"
#include "app/ShutdownSignals.h"
#include "app/Tfvestacol.h"

#include <QPointer>

#include <cstdio>

namespace {

int saveScreenshot(Tfvestacol& window, const QString& file) {
    window.show();
    QCoreApplication::processEvents();
    if (!window.grab().save(file)) {
        std::fprintf(stderr, "contabiliza-contado: cannot write %s\n", qUtf8Printable(file));
        return 1;
    }
    return 0;
}

} // namespace

// No display to show a window on: the program runs all the same, off screen.
void chooseOffscreenWithoutDisplay() {
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM") && qEnvironmentVariableIsEmpty("DISPLAY") &&
        qEnvironmentVariableIsEmpty("WAYLAND_DISPLAY"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
}

// A scheduler mails or journals whatever a run writes to the standard error stream,
// and a run that went well must write nothing there: Qt's own notes (such as a
// session without XDG_RUNTIME_DIR) are not the program's to tell. The program's
// own messages are written directly.
void dropQtMessages(QtMsgType, const QMessageLogContext&, const QString&) {}

// One line on the standard error stream, as every message of a run without a window.
int refuseCommandLine(const QString& text) {
    std::fprintf(stderr, "Contabiliza ventas contado: %s\n", qUtf8Printable(text));
    return int(ExitStatus::Unfinished);
}

int main(int argc, char** argv) {
    // Regular expressions are matched by the interpreter, not by machine code made
    // at run time: no writable and executable memory, and a memory checker sees no
    // read ahead past a text's end in code it cannot place.
    qputenv("QT_ENABLE_REGEXP_JIT", "0");
    QStringList processArguments;
    for (int i = 0; i < argc; ++i)
        processArguments << QString::fromLocal8Bit(argv[i]);
    const auto parsed = parseCommandLine(processArguments, QDate::currentDate());
    if (const auto* error = std::get_if<CommandLineError>(&parsed))
        return refuseCommandLine(error->text);
    CommandLine line = std::get<CommandLine>(parsed);
    if (line.request == CommandLine::Request::Help) return printAnswer(usageText());
    if (line.request == CommandLine::Request::Version) return printAnswer(versionLine());

    endOnShutdownSignals();
    hidePasswordArgument(argc, argv, line.passwordIndex());
    if (line.unattended()) {
        endAfter(line.timeLimitSeconds);
        qInstallMessageHandler(dropQtMessages);
    }
    if (line.arguments.size() > 3)
        line.arguments[3] = readPasswordArgument(argc, argv, line.passwordIndex());
    chooseOffscreenWithoutDisplay();
    const bool screenshot = line.request == CommandLine::Request::Screenshot;
    // Without a display and without the four arguments nobody could use or close
    // the window.
    if (qgetenv("QT_QPA_PLATFORM") == "offscreen" && !screenshot && !line.unattended()) {
        std::fputs("Uso: contabiliza-contado [OPCIONES] SERVIDOR USUARIO CLAVE COMPAÑÍA (sin pantalla hacen "
                   "falta los cuatro; CLAVE \"-\" se lee de la entrada estándar)\n",
                   stderr);
        return int(ExitStatus::Unfinished);
    }
    Application app(argc, argv);
    const bool headless = QGuiApplication::platformName() == QStringLiteral("offscreen");
    HeadlessMessages headlessMessages;
    if (headless)
        setMessageService(&headlessMessages);
    const QPointer<Tfvestacol> window = new Tfvestacol;
    window->Arguments = line.arguments;
    window->Headless = headless;
    window->Simulate = line.simulate;
    window->PostingDay = line.day;
    if (screenshot) {
        window->Arguments.clear();
        const int status = saveScreenshot(*window, line.screenshotFile);
        delete window;
        return status;
    }
    // Destroying the main window ends the program.
    QObject::connect(window, &QObject::destroyed, &app, &QCoreApplication::quit);
    window->show();
    Application::exec();
    if (headless)
        setMessageService(nullptr);
    return int(programExitStatus());
}
