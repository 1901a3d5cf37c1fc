#include "config/ServerList.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>

QStringList parseServerList(const QByteArray& bytes) {
    QStringList entries;
    QByteArray line;
    line.reserve(kServerEntryMaxLength);
    const qsizetype size = bytes.size();
    for (qsizetype i = 0; i < size; ++i) {
        const char c = bytes[i];
        if (c == '\r' || c == '\n') {
            // The line buffer is read as a NUL-terminated text.
            const qsizetype nul = line.indexOf('\0');
            entries << QString::fromLatin1(nul < 0 ? line : line.left(nul));
            line.clear();
            if (c == '\r') ++i;
        } else if (line.size() < kServerEntryMaxLength) {
            line.append(c);
        }
    }
    return entries;
}

QStringList readServerList(const QString& path) {
    // Anyone who may write in the suite's folder may put something else there
    // under the list's name: a FIFO nobody writes to, a device, a link to
    // /dev/zero. Only a regular file is read (a link to one is fine), opened
    // without waiting, and only its first kServerListMaxBytes.
    const int fd = ::open(path.toLocal8Bit().constData(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
    if (fd < 0) return {};
    QByteArray bytes;
    struct stat info {};
    if (::fstat(fd, &info) == 0 && S_ISREG(info.st_mode)) {
        bytes.resize(qsizetype(qMin<qint64>(info.st_size, kServerListMaxBytes)));
        qsizetype size = 0;
        while (size < bytes.size()) {
            const ssize_t n = ::read(fd, bytes.data() + size, size_t(bytes.size() - size));
            if (n < 0 && errno == EINTR) continue;
            if (n <= 0) break;
            size += n;
        }
        bytes.truncate(size);
    }
    ::close(fd);
    return parseServerList(bytes);
}
