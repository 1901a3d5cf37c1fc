// Leaving the company field connects the window to the company's database.

#include "tests/app/WindowTest.h"
#include "tests/fixtures/PrivateServer.h"

#include <QApplication>
#include <QDateEdit>
#include <QLabel>
#include <QLineEdit>
#include <QTest>
#include <QToolButton>

namespace {

// Reads the attachment number that the server gives to this connection. Two reads on the same open
// connection give the same number, and a new connection gives a different one. It uses EXPECT_TRUE
// rather than ASSERT_TRUE because gtest's ASSERT macros only compile in functions that return
// void.
qint64 attachmentId(TSQLConnection& connection) {
    auto cursor =
        connection.OpenCursor(QStringLiteral("select current_connection from rdb$database"));
    EXPECT_TRUE(cursor->next());
    const qint64 id = cursor->value(0).get<qint64>();
    cursor->close();
    return id;
}

} // namespace

TEST_F(WindowTest, LeavingTheCompanyWithAnEmptyFieldDoesNothing) {
    CompanyDatabase db;
    Tfvestacol& w = openWindowFor(db);
    // Each of the three login fields is emptied in turn after a full login has been typed. Any
    // single empty field must keep the window from connecting, keep the status panel hidden, leave
    // the design's date and keep posting disabled.
    for (QLineEdit* emptied : {w.Cia, w.Tusua, w.TClave}) {
        SCOPED_TRACE(emptied->objectName().toStdString());
        // typeLogin refills all three fields on each pass, so only the field cleared on that pass
        // is empty.
        typeLogin(db);
        emptied->clear();
        leaveCia();
        EXPECT_FALSE(w.data().Quelmar.Connected());
        EXPECT_TRUE(w.Panel5->isHidden());
        EXPECT_EQ(w.EFecIni->date(), QDate(2003, 1, 20));
        EXPECT_FALSE(w.SpeedButton3->isEnabled());
    }
    // No box is shown for any of the three cases, so an empty field is passed over silently rather
    // than reported.
    EXPECT_TRUE(messages.shown.empty());
}

TEST_F(WindowTest, EnterInTheCompanyFieldConnectsAndSetsTheRangeToToday) {
    CompanyDatabase db;
    Tfvestacol& w = openWindowFor(db);
    typeLogin(db);
    w.Cia->setFocus(Qt::OtherFocusReason);
    // Enter in the company field moves the focus on like leaving it does, which starts the
    // connection; the focus then lands in Desde.
    press(Qt::Key_Return);

    EXPECT_TRUE(messages.shown.empty());
    ASSERT_TRUE(w.data().Quelmar.Connected());
    // The database path is the server entry followed by /datos/<company code>/quelmar.fdb, with
    // the code typed by typeLogin, here 01 as the panel text below shows.
    EXPECT_EQ(w.data().Quelmar.Params().value(QStringLiteral("Database")),
              db.serverEntry(ConnectionKind::Embedded) + QStringLiteral("/datos/01/quelmar.fdb"));
    EXPECT_EQ(w.data().Quelmar.Params().value(QStringLiteral("User_Name")),
              QStringLiteral("SYSDBA"));
    EXPECT_EQ(w.EFecIni->date(), QDate::currentDate());
    EXPECT_EQ(w.EFecFin->date(), QDate::currentDate());
    EXPECT_TRUE(w.Panel5->isHidden());
    // The status panel is hidden again after a successful connection, but it keeps the connecting
    // sentence with the company code.
    EXPECT_EQ(w.Panel5->text(), QStringLiteral("Conectando a la base de datos 01 ..."));
    EXPECT_EQ(QApplication::focusWidget(), w.EFecIni);
    EXPECT_TRUE(w.SpeedButton3->isEnabled());
}

TEST_F(WindowTest, AFailedConnectionKeepsTheConnectingTextAndCanBeRetried) {
    CompanyDatabase db;
    Tfvestacol& w = openWindowFor(db);
    // Company 99 has no folder under datos, so the connection fails with the database's error.
    typeLogin(db, QStringLiteral("99"));
    leaveCia();

    ASSERT_EQ(messages.shown.size(), 1u);
    EXPECT_EQ(messages.shown[0].kind, MessageKind::DefaultError);
    EXPECT_TRUE(messages.shown[0].text.startsWith(QStringLiteral("SQL Server Error: ")));
    EXPECT_TRUE(messages.shown[0].text.contains(QStringLiteral("/datos/99/quelmar.fdb")));
    EXPECT_FALSE(w.data().Quelmar.Connected());
    EXPECT_FALSE(w.Panel5->isHidden());
    EXPECT_EQ(w.Panel5->text(), QStringLiteral("Conectando a la base de datos 99 ..."));
    EXPECT_EQ(w.EFecIni->date(), QDate(2003, 1, 20));
    EXPECT_FALSE(w.SpeedButton3->isEnabled());
    // The preview button stays off as well while nothing is connected.
    EXPECT_FALSE(w.SpeedButton4->isEnabled());

    // Corrected, leaving the field again connects.
    w.Cia->setText(db.company());
    leaveCia();
    EXPECT_TRUE(w.data().Quelmar.Connected());
    EXPECT_TRUE(w.Panel5->isHidden());
    EXPECT_TRUE(w.SpeedButton3->isEnabled());
    EXPECT_TRUE(w.SpeedButton4->isEnabled()); // the preview with the posting

    // A later failure leaves posting enabled.
    w.Cia->setText(QStringLiteral("98"));
    leaveCia();
    // The count grows from one to two: each failed connection shows exactly one box.
    EXPECT_EQ(messages.shown.size(), 2u);
    EXPECT_FALSE(w.data().Quelmar.Connected());
    EXPECT_TRUE(w.SpeedButton3->isEnabled());
}

TEST_F(WindowTest, LeavingTheCompanyAgainReconnectsAndResetsTheDates) {
    CompanyDatabase db;
    Tfvestacol& w = openConnectedWindow(db);
    ASSERT_TRUE(w.data().Quelmar.Connected());
    const qint64 first = attachmentId(w.data().Quelmar);

    // The start date is moved off today so that the reset to today after leaving the field again
    // can be seen.
    w.EFecIni->setDate(QDate(2026, 5, 1));
    leaveCia();
    ASSERT_TRUE(w.data().Quelmar.Connected());
    // A different attachment number shows that the window disconnected and attached anew, rather
    // than keeping the open connection.
    EXPECT_NE(attachmentId(w.data().Quelmar), first);
    EXPECT_EQ(w.EFecIni->date(), QDate::currentDate());
    EXPECT_TRUE(messages.shown.empty());
}

// A company code names one folder below the server's datos folder: "../../otra/X"
// would post into another tree. It is refused before anything is shown or
// disconnected, and the company already connected stays so.
TEST_F(WindowTest, ACompanyCodeThatLeavesTheCompaniesFolderIsRefusedBeforeConnecting) {
    CompanyDatabase db;
    Tfvestacol& w = openConnectedWindow(db);
    ASSERT_TRUE(w.data().Quelmar.Connected());
    const qint64 attachment = attachmentId(w.data().Quelmar);
    // The codes cover a climb out of the tree, the two dot names, a backslash and a trailing
    // slash; each must be refused the same way.
    for (const QString& code : {QStringLiteral("../../otra/X"), QStringLiteral(".."), QStringLiteral("."),
                                QStringLiteral("a\\b"), QStringLiteral("01/")}) {
        // The boxes are cleared for each code, so the size check counts only the box for this
        // code.
        messages.shown.clear();
        w.Cia->setText(code);
        leaveCia();
        ASSERT_EQ(messages.shown.size(), 1u) << code.toStdString();
        EXPECT_EQ(messages.shown[0].kind, MessageKind::DefaultError);
        EXPECT_EQ(messages.shown[0].text,
                  QStringLiteral("El código de compañía '%1' no es válido: ni . ni .. ni un código con / o \\ nombran "
                                 "la carpeta de una compañía.")
                      .arg(code));
        EXPECT_TRUE(w.Panel5->isHidden());
        // The unchanged attachment number and database path show that the earlier connection was
        // neither closed nor replaced.
        EXPECT_EQ(attachmentId(w.data().Quelmar), attachment);
        EXPECT_EQ(w.data().Quelmar.Params().value(QStringLiteral("Database")), db.databasePath(ConnectionKind::Embedded));
    }
}

// A server with wire encryption off is refused with a sentence naming it and the way
// out; the administrator's CifradoOpcional=true beside Directorio lets it through.
TEST_F(WindowTest, AServerWithoutEncryptionIsRefusedUnlessTheMachineAllowsIt) {
    CompanyDatabase db;
    // This server is started with wire encryption disabled in its configuration.
    const PrivateServer server({QStringLiteral("WireCrypt = Disabled")});
    // The server list entry takes the form address:root, pointing the window at this server
    // instead of the embedded one.
    const QString entry = server.address() + QLatin1Char(':') + db.root();
    installation.writeServerList(entry.toUtf8() + "\r\n");
    Tfvestacol& w = openWindow();
    typeLogin(db);
    leaveCia();
    ASSERT_EQ(messages.shown.size(), 1u);
    EXPECT_EQ(messages.shown[0].kind, MessageKind::DefaultError);
    EXPECT_TRUE(messages.shown[0].text.startsWith(QStringLiteral("El servidor ") + server.address() +
                                                  QStringLiteral(" no ofrece una conexión cifrada")))
        << messages.shown[0].text.toStdString();
    EXPECT_FALSE(w.data().Quelmar.Connected());

    // The setting is rewritten whole, so Directorio is written again beside CifradoOpcional. The
    // login typed earlier stays in its fields for the second attempt.
    installation.writeSetting("Directorio=" + installation.directory().toUtf8() + "\nCifradoOpcional=true\n");
    leaveCia();
    // Still one box: the second attempt adds no message.
    EXPECT_EQ(messages.shown.size(), 1u);
    EXPECT_TRUE(w.data().Quelmar.Connected());
}
