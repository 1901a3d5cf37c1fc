#include "data/detail/FbStatus.h"

#include "data/DatabaseError.h"
#include "data/detail/Messages.h"

#include <QByteArray>

#include <QStringList>

#include <iberror.h>

#include <cerrno>

bool ESQLError::connectionLost() const {
    switch (firebirdCode_) {
    case isc_network_error:
    case isc_net_read_err:
    case isc_net_write_err:
    case isc_conn_lost:
    case isc_lost_db_connection:
    case isc_shutdown:
    case isc_att_shutdown:
        return true;
    default:
        return false;
    }
}

bool ESQLError::secureWireRefused() const {
    switch (firebirdCode_) {
    case isc_wirecrypt_incompatible: // the server has wire encryption off
    case isc_wirecrypt_key:
    case isc_wirecrypt_plugin:
    case isc_login_error: // no login the client offered is one the server takes
        return true;
    default:
        return false;
    }
}

namespace {

// The embedded engine checks that it may use its lock folder before it opens a
// database: "operating system directive access failed", the system's error number
// and the folder. Returns that folder when the system refused the account.
QString refusedLockFolder(const intptr_t* vector) {
    if (vector[0] != isc_arg_gds || vector[1] != isc_sys_request)
        return {};
    bool accessRefused = false;
    QStringList texts;
    // Every argument takes two places, but for a counted text (three).
    for (const intptr_t* item = vector; item[0] != isc_arg_end; item += item[0] == isc_arg_cstring ? 3 : 2) {
        if (item[0] == isc_arg_unix)
            accessRefused = accessRefused || item[1] == EACCES || item[1] == EPERM;
        else if (item[0] == isc_arg_string)
            texts << QString::fromLocal8Bit(reinterpret_cast<const char*>(item[1]));
    }
    if (!accessRefused || texts.size() < 2 || texts.first() != QStringLiteral("access"))
        return {};
    return texts.last();
}

} // namespace

namespace detail {

void raiseConnectionError(QString& lastError, long statusCode, const QString& serverText,
                          const char* operation, long firebirdCode, int sqlCode, const QString& refusedLockFolder) {
    QString clientPart;
    if (statusCode >= 1 && statusCode <= 100 && !clientStatusText(statusCode).isEmpty())
        clientPart = msg::clientErrorPrefix() + clientStatusText(statusCode);
    const QString serverPart = serverText.isEmpty() ? QString() : msg::serverErrorPrefix() + serverText;

    QString message;
    if (!clientPart.isEmpty() && !serverPart.isEmpty())
        message = clientPart + QStringLiteral("\r\n") + serverPart;
    else if (!clientPart.isEmpty() || !serverPart.isEmpty())
        message = clientPart + serverPart;
    else if (!lastError.isEmpty())
        message = lastError;
    else
        message = msg::unknownErrorCode().arg(statusCode);

    lastError = message;
    throw ESQLError(message, statusCode, firebirdCode, sqlCode, QString::fromLatin1(operation), refusedLockFolder);
}

void raiseStatus(QString& lastError, const ClientLibrary& lib, Firebird::IStatus* status, const char* operation) {
    const intptr_t* vector = status->getErrors();
    const long firebirdCode = vector[0] == isc_arg_gds ? long(vector[1]) : 0;

    // The whole status vector, first message first, one message per line.
    QByteArray text(4096, '\0');
    const unsigned length = lib.util()->formatStatus(text.data(), unsigned(text.size()), status);
    text.truncate(qsizetype(qMin<unsigned>(length, unsigned(text.size()))));
    text.truncate(qsizetype(qstrnlen(text.constData(), size_t(text.size()))));
    const QString serverText = QString::fromLatin1(text).trimmed();

    // A refused login is a client-side status of its own; every other failure is
    // known by Firebird's error code.
    const long code = firebirdCode == isc_login ? statusCode(ClientStatus::InvalidUserPassword) : firebirdCode;
    raiseConnectionError(lastError, code, serverText, operation, firebirdCode, lib.sqlCode(vector),
                         refusedLockFolder(vector));
}

} // namespace detail
