// The preview (F3) in the real window with real keys: the rows a posting would
// return, shown before anything is kept, compared with the vouchers a real F2 then
// writes, and the whole database compared before and after every preview.

#include "app/CaptionedPanel.h"
#include "app/PreviewDialog.h"
#include "config/messages/ExitStatus.h"
#include "grid/DataGrid.h"
#include "posting/PostedRows.h"
#include "tests/app/WindowTest.h"
#include "tests/fixtures/DatabaseSnapshot.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QLabel>
#include <QPushButton>
#include <QTest>
#include <QToolButton>

#include <cstdio>

namespace {

const QString kHeading = QStringLiteral("FECHA\tPREFIJO\tTIPO\tNUMERO\tFACTURAS\tTOTAL\tEFECTIVO\tTARJETA\n");

// The vouchers of the local book as the posting's rows read, cash and card summed
// from their lines by account.
QString vouchersWritten(const CompanyDatabase& db) {
    TSQLConnection c;
    db.connect(c);
    auto cur = c.OpenCursor(QStringLiteral(
        "select v.COMP_FECHA, v.COMP_PREFIJO, v.TICO_CODIGO, v.COMP_NUMERO, v.COMP_FACTURAS, v.COMP_TOTAL, "
        "(select coalesce(sum(d.CODE_DEBITO), 0) from COMPROBANTE_DET d where d.COMP_ID = v.COMP_ID "
        " and d.CODE_CUENTA = '11050501'), "
        "(select coalesce(sum(d.CODE_DEBITO), 0) from COMPROBANTE_DET d where d.COMP_ID = v.COMP_ID "
        " and d.CODE_CUENTA = '13809501') "
        "from COMPROBANTE v order by v.COMP_FECHA, v.COMP_PREFIJO"));
    QString text;
    while (cur->next()) {
        QStringList fields{cur->value(0).get<QDate>().toString(Qt::ISODate), cur->value(1).get<QString>(),
                           cur->value(2).get<QString>(), QString::number(cur->value(3).get<qint64>()),
                           QString::number(cur->value(4).get<qint64>())};
        for (int amount : {5, 6, 7})
            fields << cur->value(amount).get<Currency>().toText(2, QLatin1Char('.'));
        text += fields.join(QLatin1Char('\t')) + QLatin1Char('\n');
    }
    return text;
}

class PreviewTest : public WindowTest {
protected:
    Tfvestacol& connectedWindow() { return openConnectedWindow(db); }
    PreviewDialog* preview() const { return window ? window->findChild<PreviewDialog*>() : nullptr; }
    // Presses F3 as the user does, in whatever control has the focus, and returns
    // the preview it opened (null when none).
    PreviewDialog* pressF3() {
        press(Qt::Key_F3);
        PreviewDialog* dialog = preview();
        // The keys go to the preview from now on, its grid first.
        if (dialog) {
            EXPECT_TRUE(QTest::qWaitFor([&] { return QApplication::activeWindow() == dialog; }));
            EXPECT_EQ(QApplication::focusWidget(), dialog->grid());
        }
        return dialog;
    }
    // The window system gives the window the keyboard back once the preview is
    // closed (the offscreen platform leaves that to the test).
    void backToWindow() {
        window->activateWindow();
        EXPECT_TRUE(QTest::qWaitForWindowActive(window));
    }
    // The rows the preview shows, as the unattended run would print them.
    QString shownRows() const { return postedRowsText(window->data().CRepArticulos); }
    void addStandingOf(qint64 factorUnits) { addStanding(db, 1, today, today, 19, factorUnits); }

    const QDate today = QDate::currentDate();
    CompanyDatabase db;
};

} // namespace

TEST_F(PreviewTest, F3ShowsWhatF2ThenPostsAndKeepsNothing) {
    addCashInvoice(db, 1, today, QStringLiteral("PV01"));
    addCashInvoice(db, 2, today, QStringLiteral("PV01"));
    addCashInvoice(db, 3, today, QStringLiteral("PV02"));
    addStandingOf(7000);
    Tfvestacol& w = connectedWindow();
    const QStringList before = databaseSnapshot(db);

    PreviewDialog* dialog = pressF3();
    ASSERT_NE(dialog, nullptr);
    EXPECT_TRUE(dialog->isVisible());
    EXPECT_NE(dialog->windowModality(), Qt::NonModal);
    EXPECT_EQ(dialog->windowTitle(), QStringLiteral("Vista previa"));
    EXPECT_TRUE(w.Panel5->isHidden());
    EXPECT_EQ(databaseSnapshot(db), before);
    EXPECT_FALSE(w.data().Quelmar.InTransaction());

    // The procedure's columns under its own names, amounts to the right with their cents.
    const DataGrid& grid = *dialog->grid();
    QStringList titles;
    for (const GridColumn& column : grid.columns())
        titles << column.title;
    EXPECT_EQ(titles.join(QLatin1Char('\t')) + QLatin1Char('\n'), kHeading);
    ASSERT_EQ(grid.dataSet()->RecordCount(), 2);
    EXPECT_EQ(grid.cellText(5, 0), QStringLiteral("238.00"));
    EXPECT_EQ(grid.cellText(6, 1), QStringLiteral("83.30"));
    EXPECT_TRUE(grid.columns()[5].field->Alignment() & Qt::AlignRight);
    EXPECT_EQ(dialog->summary()->text(),
              QStringLiteral("Se contabilizarían 2 comprobantes con 3 facturas por 357.00 (efectivo 249.90, tarjeta 107.10)."));
    EXPECT_EQ(dialog->postButton()->text(), QStringLiteral("F2: Contabilizar"));
    EXPECT_EQ(dialog->closeButton()->text(), QStringLiteral("Cerrar"));

    // Read-only: typing, Insert and Ctrl+Delete change nothing.
    for (const auto& [key, modifiers] : {std::pair{Qt::Key_5, Qt::NoModifier}, {Qt::Key_Insert, Qt::NoModifier},
                                         {Qt::Key_Delete, Qt::ControlModifier}})
        QTest::keyClick(QApplication::focusWidget(), key, modifiers);
    EXPECT_EQ(grid.dataSet()->ChangeCount(), 0);
    EXPECT_EQ(grid.dataSet()->RecordCount(), 2);
    EXPECT_FALSE(grid.editorShown());
    const QString previewed = shownRows();

    // F2 in the preview posts as F2 does, and the window closes.
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_F2);
    EXPECT_TRUE(windowDestroyed());
    EXPECT_TRUE(messages.shown.empty()) << messages.shown.front().text.toStdString();
    EXPECT_EQ(kHeading + vouchersWritten(db), previewed);
}

// The open "Tarifas" panel's pending rows count in the preview as F2 saves them, and
// stay pending afterwards, the panel open.
TEST_F(PreviewTest, AnOpenTarifasPanelIsPreviewedWithItsPendingRowsAndStaysAsItWas) {
    addCashInvoice(db, 1, today, QStringLiteral("PV01"));
    addStandingOf(7000);
    Tfvestacol& w = connectedWindow();
    press(Qt::Key_F5);
    ASSERT_TRUE(w.AdvPanel1->isVisible());
    TClientDataSet& adjustments = w.data().CAjuste;
    ASSERT_TRUE(adjustments.Locate(QStringLiteral("AJCI_PORC"), Value(19)));
    adjustments.Edit();
    w.data().CAjusteAJCI_FACTOR->setAsCurrency(Currency::fromUnits(5000));
    adjustments.Post();
    const int pending = adjustments.ChangeCount();
    const QStringList before = databaseSnapshot(db);

    PreviewDialog* dialog = pressF3();
    ASSERT_NE(dialog, nullptr);
    const QString previewed = shownRows();
    EXPECT_EQ(previewed, kHeading + today.toString(Qt::ISODate) + QStringLiteral("\tPV01\tVC\t1\t1\t119.00\t59.50\t59.50\n"));
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Escape);
    EXPECT_FALSE(dialog->isVisible());
    EXPECT_FALSE(windowDestroyed());
    EXPECT_FALSE(w.data().CRepArticulos.Active());
    EXPECT_TRUE(w.AdvPanel1->isVisible());
    EXPECT_EQ(adjustments.ChangeCount(), pending);
    EXPECT_EQ(databaseSnapshot(db), before);

    // Again, closed by its button this time; then F2 posts what was shown.
    backToWindow();
    EXPECT_EQ(QApplication::focusWidget(), w.DBGridEh2);
    dialog = pressF3();
    ASSERT_NE(dialog, nullptr);
    EXPECT_EQ(shownRows(), previewed);
    QTest::mouseClick(dialog->closeButton(), Qt::LeftButton);
    EXPECT_EQ(adjustments.ChangeCount(), pending);
    EXPECT_EQ(databaseSnapshot(db), before);
    backToWindow();
    press(Qt::Key_F2);
    EXPECT_TRUE(windowDestroyed());
    EXPECT_EQ(kHeading + vouchersWritten(db), previewed);
}

TEST_F(PreviewTest, NothingToPostIsSaidAndTheWindowStaysAsItWas) {
    addCashInvoice(db, 1, today.addDays(-1), QStringLiteral("PV01")); // outside today's range
    Tfvestacol& w = connectedWindow();
    setProgramExitStatus(ExitStatus::Unfinished);
    QTest::mouseClick(w.SpeedButton4, Qt::LeftButton);
    EXPECT_EQ(preview(), nullptr);
    ASSERT_EQ(messages.shown.size(), 1u);
    EXPECT_EQ(messages.shown[0].kind, MessageKind::Message);
    EXPECT_EQ(messages.shown[0].text, QStringLiteral("No hay facturas para contabilizar en ese rango."));
    EXPECT_FALSE(windowDestroyed());
    EXPECT_TRUE(w.Panel5->isHidden());
    EXPECT_FALSE(w.data().CRepArticulos.Active());
    EXPECT_EQ(programExitStatus(), ExitStatus::Unfinished); // a preview is no run
}

// A posting the database refuses takes F2's path: the default error box, the
// progress line left up, the window open; and the rows saved for the trial are
// not left behind.
TEST_F(PreviewTest, ADatabaseErrorTakesF2sPathAndLeavesNothingBehind) {
    addCashInvoice(db, 1, today, QStringLiteral("PV01"));
    Tfvestacol& w = connectedWindow();
    press(Qt::Key_F5);
    TClientDataSet& adjustments = w.data().CAjuste;
    ASSERT_TRUE(adjustments.Locate(QStringLiteral("AJCI_PORC"), Value(19)));
    adjustments.Edit();
    w.data().CAjusteAJCI_FACTOR->setAsCurrency(Currency::fromInteger(2)); // the procedure refuses it
    adjustments.Post();
    const int pending = adjustments.ChangeCount();
    const QStringList before = databaseSnapshot(db);

    EXPECT_EQ(pressF3(), nullptr);
    ASSERT_EQ(messages.shown.size(), 1u);
    EXPECT_EQ(messages.shown[0].kind, MessageKind::DefaultError);
    EXPECT_TRUE(messages.shown[0].text.contains(QStringLiteral("El factor de ajuste de cierre")))
        << messages.shown[0].text.toStdString();
    EXPECT_FALSE(w.Panel5->isHidden());
    EXPECT_EQ(w.Panel5->text(), QStringLiteral("Generando informe. espere un momento..."));
    EXPECT_FALSE(windowDestroyed());
    EXPECT_FALSE(w.data().Quelmar.InTransaction());
    EXPECT_TRUE(w.AdvPanel1->isVisible());
    EXPECT_EQ(adjustments.ChangeCount(), pending);
    EXPECT_EQ(databaseSnapshot(db), before);
}

// The program may end with the preview open (a signal, the session closing): the
// window goes with its dialog, and nothing is posted.
TEST_F(PreviewTest, TheWindowGoingWithThePreviewOpenPostsNothing) {
    addCashInvoice(db, 1, today);
    connectedWindow();
    ASSERT_NE(pressF3(), nullptr);
    const QStringList before = databaseSnapshot(db);
    delete window.data();
    EXPECT_TRUE(windowDestroyed());
    EXPECT_EQ(databaseSnapshot(db), before);
}

// A year of sales on the demo company: the preview of today's vouchers, and how
// long F3 takes to show it (a figure, not a limit).
class DemoPreviewTest : public PreviewTest {
protected:
    CompanyDatabase demo{true};
};

TEST_F(DemoPreviewTest, ShowsTodaysVouchersAsF2WouldPostThem) {
    Tfvestacol& w = openWindowFor(demo);
    typeLogin(demo);
    leaveCia();
    ASSERT_TRUE(w.data().Quelmar.Connected());
    const QStringList before = databaseSnapshot(demo);

    QElapsedTimer shown;
    shown.start();
    press(Qt::Key_F3);
    PreviewDialog* dialog = preview();
    ASSERT_NE(dialog, nullptr);
    ASSERT_TRUE(QTest::qWaitForWindowExposed(dialog));
    const qint64 ms = shown.elapsed();
    RecordProperty("f3_to_preview_ms", int(ms));
    std::printf("figure: f3_to_preview_ms %lld\n", static_cast<long long>(ms));

    EXPECT_GE(dialog->grid()->dataSet()->RecordCount(), 1);
    EXPECT_TRUE(dialog->summary()->text().startsWith(QStringLiteral("Se contabiliza")));
    EXPECT_EQ(databaseSnapshot(demo), before);
    const QString previewed = shownRows();
    QTest::mouseClick(dialog->postButton(), Qt::LeftButton);
    EXPECT_TRUE(windowDestroyed());
    EXPECT_EQ(kHeading + vouchersWritten(demo), previewed);
}
