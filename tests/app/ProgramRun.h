#pragma once
// The program itself, started as a scheduler on a machine without a display starts
// it: no DISPLAY, standard input as given, and a time limit on every run.

#include <QProcess>
#include <QProcessEnvironment>
#include <QString>
#include <QStringList>

#include <memory>

struct ProgramOutcome {
    int status = -1;  // -1: killed at the time limit
    QString errors;   // standard error
    QString output;   // standard output
    qint64 elapsedMs = 0;
};

class ProgramRun {
public:
    // Starts the program with the arguments; `input` goes to its standard input,
    // which is then closed. Extra environment entries are set on top of the test's.
    // A launcher, when given, is the command the program is started through
    // ("setpriv ..." for another account, "env -u HOME" for a session without a
    // home), the program's path last.
    ProgramRun(const QStringList& arguments, const QByteArray& input = {},
               const QProcessEnvironment& extra = QProcessEnvironment(), const QStringList& launcher = {});
    ~ProgramRun();

    qint64 pid() const { return process_->processId(); }
    bool running() const { return process_->state() == QProcess::Running; }
    // The process's argument list as other local users see it (/proc/PID/cmdline),
    // one entry per NUL-ended argument.
    QList<QByteArray> visibleArguments() const;
    void signal(int signalNumber) const;
    // Waits up to `limitMs` for the program to end; true when it has.
    bool waitForEnd(int limitMs);
    // Waits until the program ends (killing it after `limitMs`).
    ProgramOutcome finish(int limitMs = 90000);
    // Waits until standard error holds `text` or the program ends.
    bool waitForErrorText(const QString& text, int limitMs);

private:
    std::unique_ptr<QProcess> process_;
    qint64 startedMs_ = 0;
    QByteArray errors_;
};

// The environment the program is started in: the test's, without a display, and
// the extra entries on top.
QProcessEnvironment programEnvironment(const QProcessEnvironment& extra = QProcessEnvironment());

// Runs the program to its end.
ProgramOutcome runProgram(const QStringList& arguments, const QByteArray& input = {},
                          const QProcessEnvironment& extra = QProcessEnvironment(), int limitMs = 90000);
