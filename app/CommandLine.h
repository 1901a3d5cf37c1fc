#pragma once
// The command line, read before anything else happens:
//
//   contabiliza-contado [--simular] [--fecha FECHA] [--tiempo-maximo SEGUNDOS]
//                       [SERVIDOR USUARIO CLAVE COMPAÑÍA]
//   contabiliza-contado --help | --version | --screenshot FILE.png
//
// Options come before the four arguments; everything from the first argument on is
// an argument, and arguments after the fourth are ignored. A command line that
// cannot be read is refused with one Spanish sentence before anything connects.

#include <QDate>
#include <QString>
#include <QStringList>

#include <variant>

struct CommandLine {
    enum class Request {
        Run,        // the window, and with the four arguments the unattended run
        Help,       // --help, -h
        Version,    // --version
        Screenshot, // --screenshot FILE: a picture of the window, nothing else
    };
    Request request = Request::Run;

    // The program's name, then the arguments: server, user, password, company and
    // whatever follows them.
    QStringList arguments;
    // Where the first argument stands in the process's argument vector (the
    // password is two further on).
    int firstArgumentIndex = 1;

    // --simular: the whole run in one transaction that is rolled back at its end.
    bool simulate = false;
    // --fecha: the day an unattended run posts; today when not given.
    QDate day;
    // --tiempo-maximo: an unattended run ends by itself after this many seconds.
    int timeLimitSeconds = kDefaultTimeLimitSeconds;
    QString screenshotFile;

    static constexpr int kDefaultTimeLimitSeconds = 600;

    // The four arguments name a company: the run posts by itself.
    bool unattended() const { return arguments.size() >= 5 && !arguments[4].isEmpty(); }
    // Where the password stands in the process's argument vector.
    int passwordIndex() const { return firstArgumentIndex + 2; }
};

// A command line that cannot be read: the sentence that says why.
struct CommandLineError {
    QString text;
};

// Reads the process's arguments (the program's name first). `today` is the day
// "hoy" stands for, and the day posted when --fecha is not given.
std::variant<CommandLine, CommandLineError> parseCommandLine(const QStringList& arguments, QDate today);
