#pragma once
// The sentences that tell a user why a connection was refused and what to do.

#include <QString>

// The account running the program may not use the embedded engine's lock folder:
// it must belong to the folder's group ("firebird", Debian's convention).
QString lockFolderRefusal(const QString& folder);

// The server cannot give the connection wire encryption and the Srp login; the way
// out is the server's configuration or, where the administrator accepts it, the
// machine-wide value CifradoOpcional=true.
QString insecureServerRefusal(const QString& serverEntry);

// The host part of a server entry: "192.168.1.10" of "192.168.1.10:/srv/quelmar",
// "srv/3051" of "srv/3051:/srv/quelmar", the whole entry when it names no host.
QString serverHost(const QString& serverEntry);
