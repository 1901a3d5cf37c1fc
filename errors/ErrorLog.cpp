#include "errors/ErrorLog.h"

#include "data/FormatSettings.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>

QString errorLogPath(const QString& installationDirectory) {
    return installationDirectory + QStringLiteral("/ERRORES.TXT");
}

QByteArray errorLogRecord(const QDateTime& when, const QString& user, const QString& message) {
    const QString line = DateText(when.date()) + QLatin1Char(',') +
                         when.time().toString(FormatSettings::current().longTimeFormat) + QLatin1Char(',') + user +
                         QLatin1Char(',') + message + QStringLiteral("\r\n");
    return line.toLatin1(); // the log is 8-bit text
}

namespace {

// The suite's folder is one every user of the suite may write in, so what stands
// there under the log's name may have been put there by anyone: a link to another
// user's file, a FIFO nobody reads, a device. Only a regular file of one name is
// the log; opening never follows a link and never waits. A new log gives nothing to
// those outside the suite's group (the umask says what the group gets): it holds
// user names and database errors.
int openErrorLog(const QByteArray& path) {
    const int fd =
        ::open(path.constData(), O_WRONLY | O_APPEND | O_CREAT | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC, 0660);
    if (fd < 0)
        return -1;
    struct stat info {};
    if (::fstat(fd, &info) != 0 || !S_ISREG(info.st_mode) || info.st_nlink != 1) {
        ::close(fd);
        return -1;
    }
    return fd;
}

} // namespace

bool appendErrorLog(const QString& installationDirectory, const QDateTime& when, const QString& user,
                    const QString& message) {
    const QByteArray record = errorLogRecord(when, user, message);
    const int fd = openErrorLog(errorLogPath(installationDirectory).toLocal8Bit());
    if (fd < 0)
        return false;
    ssize_t written;
    do {
        written = ::write(fd, record.constData(), size_t(record.size()));
    } while (written < 0 && errno == EINTR);
    ::close(fd);
    return written == ssize_t(record.size());
}
