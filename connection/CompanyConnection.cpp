/*
 * Checks a company code, points a TSQLConnection at that company's database with the login's
 * credentials and connects. Two kinds of driver failure become refusals the user can act on, and
 * any other failure is rethrown as the driver raised it.
 */
#include "connection/CompanyConnection.h"

#include "connection/ConnectionRefusals.h"
#include "data/DatabaseError.h"
#include "data/TSQLConnection.h"

QString companyDatabasePath(const QString& server, const QString& company) {
    return server + QStringLiteral("/datos/") + company + QStringLiteral("/quelmar.fdb");
}

void requireCompanyFolderName(const QString& company) {
    if (company == QStringLiteral(".") || company == QStringLiteral("..") || company.contains(QLatin1Char('/')) ||
        company.contains(QLatin1Char('\\')))
        throw ERefusedConnection(
            QStringLiteral("El código de compañía '%1' no es válido: ni . ni .. ni un código con / o \\ nombran la "
                           "carpeta de una compañía.")
                .arg(company));
}

void connectCompany(TSQLConnection& connection, const CompanyLogin& login) {
    requireCompanyFolderName(login.company);
    // Closing first means the parameters set below are the ones the next open reads.
    connection.setConnected(false);
    // Entry names match in any case: "password" replaces the designed "Password".
    connection.Params().setValue(QStringLiteral("Database"),
                                 companyDatabasePath(login.server, login.company));
    connection.Params().setValue(QStringLiteral("User_Name"), login.user);
    connection.Params().setValue(QStringLiteral("password"), login.password);
    try {
        connection.setConnected(true);
    } catch (const ESQLError& e) {
        // The lock-folder case is tested first, so an error that carries both a refused lock
        // folder and a secure-wire refusal is reported as the lock folder.
        if (!e.refusedLockFolder().isEmpty())
            throw ERefusedConnection(lockFolderRefusal(e.refusedLockFolder()));
        // A secure-wire refusal is turned into a refusal sentence only when this connection
        // requires a secure wire; otherwise the original ESQLError goes up unchanged.
        if (connection.RequireSecureWire && e.secureWireRefused())
            throw ERefusedConnection(insecureServerRefusal(login.server));
        throw;
    }
}
