#pragma once
// Each company of the suite keeps its data in its own database,
// SERVER/datos/COMPANY/quelmar.fdb, reached with the user's own name and password.

#include <QString>

#include <stdexcept>

class TSQLConnection;

struct CompanyLogin {
    QString server; // a server list entry, used as it is
    QString user;
    QString password;
    QString company; // the company code, the name of the company's folder

    // Company, user and password all given: only then is a connection tried.
    bool isComplete() const { return !company.isEmpty() && !user.isEmpty() && !password.isEmpty(); }
};

// A connection refused before or while connecting, with the sentence that tells the
// user why and what to do (in UTF-8, as what() gives it).
class ERefusedConnection : public std::runtime_error {
public:
    explicit ERefusedConnection(const QString& text) : std::runtime_error(text.toStdString()) {}
};

// server + "/datos/" + company + "/quelmar.fdb", with no separator added or removed.
QString companyDatabasePath(const QString& server, const QString& company);

// A company code is the name of one folder below SERVER/datos: one holding "/" or
// "\", or "." or "..", would reach another folder. Raises ERefusedConnection for
// such a code.
void requireCompanyFolderName(const QString& company);

// Disconnects, points the connection at the company's database with the login's
// user and password, and connects. A failure is raised with the connection's
// message and leaves the connection closed; a company code that is no folder name,
// an account the embedded engine refuses and a server that cannot give the
// connection the security it requires are raised as ERefusedConnection, the first
// before anything is disconnected.
void connectCompany(TSQLConnection& connection, const CompanyLogin& login);
