/*
 * Composes the Spanish sentences shown when a connection is refused. It uses POSIX calls to find
 * the running account and the group of a lock folder, and string search to find the host of a
 * server entry.
 */
#include "connection/ConnectionRefusals.h"

#include <grp.h>
#include <pwd.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

QString accountName() {
    // The effective uid is named; when it has no passwd entry the number itself stands in the
    // sentence, such as "1001".
    if (const passwd* account = ::getpwuid(::geteuid()))
        return QString::fromLocal8Bit(account->pw_name);
    return QString::number(::geteuid());
}

// The group the folder gives its users; Debian's "firebird" when it cannot be told
// or is the administrator's own.
QString folderGroup(const QString& folder) {
    struct stat info {};
    // A folder that cannot be stat'ed, that belongs to group 0, or whose gid has no group entry
    // gives "firebird".
    if (::stat(folder.toLocal8Bit().constData(), &info) == 0 && info.st_gid != 0)
        if (const group* owner = ::getgrgid(info.st_gid))
            return QString::fromLocal8Bit(owner->gr_name);
    return QStringLiteral("firebird");
}

} // namespace

QString lockFolderRefusal(const QString& folder) {
    const QString account = accountName();
    const QString group = folderGroup(folder);
    return QStringLiteral("La cuenta %1 no puede usar el motor local de Firebird: debe pertenecer al grupo %2 "
                          "(adduser %1 %2, y volver a iniciar la sesión).")
        .arg(account, group);
}

QString insecureServerRefusal(const QString& serverEntry) {
    return QStringLiteral("El servidor %1 no ofrece una conexión cifrada con inicio de sesión Srp, y la clave y los "
                          "datos viajarían sin protección: actívelos en el servidor (WireCrypt, AuthServer) o, si lo "
                          "acepta, ponga CifradoOpcional=true junto a Directorio en Tandeo/QuelmarERP2026.conf.")
        .arg(serverHost(serverEntry));
}

QString serverHost(const QString& serverEntry) {
    // An IPv6 address is written in brackets and holds colons of its own.
    const qsizetype from = serverEntry.startsWith(QLatin1Char('[')) ? serverEntry.indexOf(QLatin1Char(']')) : 0;
    const qsizetype colon = serverEntry.indexOf(QLatin1Char(':'), qMax<qsizetype>(from, 0));
    // The test is colon > 0, so ":/db" and an entry with no colon come back whole.
    return colon > 0 ? serverEntry.left(colon) : serverEntry;
}
