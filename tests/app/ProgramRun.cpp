/*
 * Runs the program as a child process and gathers what it did: the constructor starts it with an
 * adjusted environment, writes the given input and closes its input channel; callers then wait for
 * text on its standard error, send signals or call finish, which collects the exit status, elapsed
 * time and both outputs. Standard error read while waiting is kept in errors_, so finish returns
 * all of it. runProgram does a whole run in one call.
 */
#include "tests/app/ProgramRun.h"

#include <QDateTime>
#include <QFile>

#include <csignal>

namespace {
qint64 nowMs() { return QDateTime::currentMSecsSinceEpoch(); }
} // namespace

ProgramRun::ProgramRun(const QStringList& arguments, const QByteArray& input, const QProcessEnvironment& extra,
                       const QStringList& launcher)
    : process_(std::make_unique<QProcess>()) {
    process_->setProcessEnvironment(programEnvironment(extra));
    startedMs_ = nowMs();
    // With a launcher, its first item is started and its other items come before the arguments.
    if (launcher.isEmpty())
        process_->start(QStringLiteral(QUELMAR_PROGRAM), arguments);
    else
        process_->start(launcher.first(), launcher.mid(1) + arguments);
    process_->waitForStarted(10000);
    if (!input.isEmpty())
        process_->write(input);
    // Closing the write channel lets a program that reads its input to the end see end of file.
    process_->closeWriteChannel();
}

QProcessEnvironment programEnvironment(const QProcessEnvironment& extra) {
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.remove(QStringLiteral("DISPLAY"));
    env.remove(QStringLiteral("WAYLAND_DISPLAY"));
    env.remove(QStringLiteral("QT_QPA_PLATFORM")); // the program must find out by itself
    // Extra variables are inserted last, so they override system ones of the same name.
    for (const QString& name : extra.keys())
        env.insert(name, extra.value(name));
    return env;
}

ProgramRun::~ProgramRun() {
    if (running()) {
        process_->kill();
        process_->waitForFinished(10000);
    }
}

QList<QByteArray> ProgramRun::visibleArguments() const {
    // Reads the child's command line from Linux's proc file system, NUL-separated; an unopenable
    // file gives an empty list.
    QFile file(QStringLiteral("/proc/%1/cmdline").arg(pid()));
    if (!file.open(QIODevice::ReadOnly))
        return {};
    QByteArray all = file.readAll();
    QList<QByteArray> arguments;
    qsizetype start = 0;
    for (qsizetype i = 0; i < all.size(); ++i) {
        if (all[i] == '\0') {
            arguments << all.mid(start, i - start);
            start = i + 1;
        }
    }
    // A last argument without a trailing NUL is kept too; "a\0b\0" gives a and b and no empty
    // item.
    if (start < all.size())
        arguments << all.mid(start);
    return arguments;
}

void ProgramRun::signal(int signalNumber) const { ::kill(pid_t(pid()), signalNumber); }

bool ProgramRun::waitForErrorText(const QString& text, int limitMs) {
    const qint64 deadline = nowMs() + limitMs;
    while (nowMs() < deadline) {
        // Standard error accumulates and is searched whole each round, so text split across reads
        // is still found; a finished program ends the wait with false after its last output was
        // read.
        errors_ += process_->readAllStandardError();
        if (QString::fromUtf8(errors_).contains(text))
            return true;
        if (!running())
            return false;
        process_->waitForReadyRead(100);
    }
    return false;
}

bool ProgramRun::waitForEnd(int limitMs) { return process_->waitForFinished(limitMs) || !running(); }

ProgramOutcome ProgramRun::finish(int limitMs) {
    ProgramOutcome outcome;
    // Past the limit the program is killed and the status is -1; an abnormal exit also gives -1,
    // otherwise the exit code.
    if (!process_->waitForFinished(limitMs) && running()) {
        process_->kill();
        process_->waitForFinished(10000);
        outcome.status = -1;
    } else {
        outcome.status = process_->exitStatus() == QProcess::NormalExit ? process_->exitCode() : -1;
    }
    // Counted from just before the start, so it includes start-up and any kill time.
    outcome.elapsedMs = nowMs() - startedMs_;
    errors_ += process_->readAllStandardError();
    outcome.errors = QString::fromUtf8(errors_);
    outcome.output = QString::fromUtf8(process_->readAllStandardOutput());
    return outcome;
}

ProgramOutcome runProgram(const QStringList& arguments, const QByteArray& input, const QProcessEnvironment& extra,
                          int limitMs) {
    return ProgramRun(arguments, input, extra).finish(limitMs);
}
