// What crosses the network when the program connects to a server: private servers
// on loopback, one with wire encryption off and one that logs in the older way,
// reached through a relay that keeps a copy of every byte.

#include "connection/CompanyConnection.h"
#include "connection/ConnectionRefusals.h"
#include "data/TSQLConnection.h"
#include "tests/fixtures/CompanyDatabase.h"
#include "tests/fixtures/PrivateServer.h"
#include "tests/fixtures/QStringPrinter.h"
#include "tests/fixtures/TcpRelay.h"

#include <gtest/gtest.h>

#include <crypt.h>

namespace {

const QString kPassword = QStringLiteral("masterkey");
// A text that crosses the wire in a statement and back in its result.
const QByteArray kMarker = "marca-del-libro-4711";

// What the older login sends in place of the password: its DES hash with the
// salt "9z", salt left out. From its first 8 characters, and easily cracked.
QByteArray legacyPasswordHash(const QString& password) {
    crypt_data data{};
    const char* hash = crypt_r(password.toLatin1().constData(), "9z", &data);
    return hash ? QByteArray(hash).mid(2) : QByteArray();
}

struct Capture {
    QString serverEntry; // through the relay
    QByteArray fromClient, fromServer;
    bool sees(const QByteArray& bytes) const { return fromClient.contains(bytes) || fromServer.contains(bytes); }
};

class WireSecurity : public ::testing::Test {
protected:
    // Connects to the company through a relay in front of the server, runs a
    // statement carrying the marker when connected, and returns what the relay saw.
    Capture connectThroughRelay(const PrivateServer& server, bool requireSecureWire, QString* refusal = nullptr) {
        TcpRelay relay(server.port());
        TSQLConnection connection;
        connection.RequireSecureWire = requireSecureWire;
        const CompanyLogin login{relay.address() + QLatin1Char(':') + db.root(), QStringLiteral("SYSDBA"), kPassword,
                                 db.company()};
        try {
            connectCompany(connection, login);
            auto cursor = connection.OpenCursor(QStringLiteral("select '%1' from rdb$database")
                                                     .arg(QString::fromLatin1(kMarker)));
            EXPECT_TRUE(cursor->next());
            EXPECT_EQ(cursor->value(0).get<QString>(), QString::fromLatin1(kMarker));
            cursor->close();
            connection.Close();
        } catch (const ERefusedConnection& e) {
            if (refusal)
                *refusal = QString::fromUtf8(e.what());
            else
                ADD_FAILURE() << e.what();
        }
        return {login.server, relay.fromClients(), relay.fromServer()};
    }

    CompanyDatabase db;
};

TEST(ServerHost, IsTheServerEntryBeforeItsFolder) {
    EXPECT_EQ(serverHost(QStringLiteral("192.168.1.10:/srv/quelmar")), QStringLiteral("192.168.1.10"));
    EXPECT_EQ(serverHost(QStringLiteral("contab/3051:/srv/quelmar")), QStringLiteral("contab/3051"));
    EXPECT_EQ(serverHost(QStringLiteral("[::1]/3051:/srv/quelmar")), QStringLiteral("[::1]/3051"));
    EXPECT_EQ(serverHost(QStringLiteral("/srv/quelmar")), QStringLiteral("/srv/quelmar"));
}

// A server as Firebird 3 sets one up by default: Srp login, encryption on.
TEST_F(WireSecurity, ADefaultServerIsReachedEncryptedWithTheSrpLogin) {
    const PrivateServer server;
    const Capture wire = connectThroughRelay(server, true);
    ASSERT_FALSE(wire.fromServer.isEmpty());
    EXPECT_TRUE(wire.fromClient.contains("Srp"));
    EXPECT_FALSE(wire.fromClient.contains("Legacy_Auth"));
    EXPECT_FALSE(wire.sees(kPassword.toLatin1()));
    EXPECT_FALSE(wire.sees(legacyPasswordHash(kPassword)));
    EXPECT_FALSE(wire.sees(kMarker)) << "the statement or its result crossed the network in clear";
    EXPECT_FALSE(wire.sees("rdb$database"));
}

TEST_F(WireSecurity, AServerWithEncryptionOffIsRefusedBeforeAnyStatement) {
    const PrivateServer server({QStringLiteral("WireCrypt = Disabled")});
    QString refusal;
    const Capture refused = connectThroughRelay(server, true, &refusal);
    EXPECT_EQ(refusal, insecureServerRefusal(refused.serverEntry));
    EXPECT_TRUE(refusal.startsWith(QStringLiteral("El servidor ") + serverHost(refused.serverEntry) +
                                   QStringLiteral(" no ofrece")))
        << refusal.toStdString();
    EXPECT_TRUE(refusal.contains(QStringLiteral("CifradoOpcional=true")));
    EXPECT_FALSE(refused.sees(kMarker));
    EXPECT_FALSE(refused.sees(kPassword.toLatin1()));

    // The capture would have shown it: let through, the statement travels in clear.
    const Capture allowed = connectThroughRelay(server, false);
    EXPECT_TRUE(allowed.sees(kMarker));
}

TEST_F(WireSecurity, AServerOfferingOnlyTheOlderLoginNeverGetsThePasswordHash) {
    const PrivateServer server({QStringLiteral("AuthServer = Legacy_Auth"), QStringLiteral("WireCrypt = Enabled")});
    const QByteArray hash = legacyPasswordHash(kPassword);
    ASSERT_EQ(hash.size(), 11);
    QString refusal;
    const Capture refused = connectThroughRelay(server, true, &refusal);
    EXPECT_EQ(refusal, insecureServerRefusal(refused.serverEntry));
    EXPECT_FALSE(refused.fromClient.contains(hash));
    EXPECT_FALSE(refused.fromClient.contains("Legacy_Auth"));
    EXPECT_FALSE(refused.sees(kPassword.toLatin1()));

    // Let through, the client hands over the hash, and the statements follow in clear.
    const Capture allowed = connectThroughRelay(server, false);
    EXPECT_TRUE(allowed.fromClient.contains(hash));
    EXPECT_TRUE(allowed.sees(kMarker));
}

} // namespace
