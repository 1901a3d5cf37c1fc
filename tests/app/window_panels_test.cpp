// The closing-adjustment panels end to end: F5 and F7 open, edit and save the rows
// of "Tarifas" and "Tarifas previstas" through their grids.

#include "app/CaptionedPanel.h"
#include "grid/DataGrid.h"
#include "grid/RecordNavigator.h"
#include "tests/app/PanelsTest.h"

#include <QApplication>
#include <QDateEdit>
#include <QTest>
#include <QToolButton>

namespace {

TEST_F(PanelsTest, TarifasReplacesTheDaysRowsWithOneFreshRowPerRate) {
    {
        TSQLConnection c;
        db.connect(c);
        // Row 5000 falls on the day the panel edits (2026-05-23, as the saved rows show), so it is
        // replaced; row 5001, a day later, is left as it was.
        c.Execute(QStringLiteral("insert into AJUSTE_CIERRE values (5000, '2026-05-23', '2026-05-23', 19, 0.5, 'OLD')"));
        c.Execute(QStringLiteral("insert into AJUSTE_CIERRE values (5001, '2026-05-24', '2026-05-24', 19, 0.5, null)"));
    }
    Tfvestacol& w = connected();
    key(Qt::Key_F5);
    ASSERT_FALSE(w.AdvPanel1->isHidden());
    TClientDataSet& ds = w.data().CAjuste;
    EXPECT_EQ(QApplication::focusWidget(), w.DBGridEh2);
    // Three rates give three rows, in reverse order of the rates, the cursor on the last.
    ASSERT_EQ(ds.RecordCount(), 3);
    EXPECT_EQ(ds.RecNo(), 2);
    EXPECT_EQ(w.data().CAjusteAJCI_PORC->AsCurrency(), Currency::fromInteger(0));
    // The factor of 8000 units is saved as 0.8000, and all three new rows carry it, so the rows
    // differ only in their rates: 0, 5 and 19.
    EXPECT_EQ(w.data().CAjusteAJCI_FACTOR->AsCurrency(), Currency::fromUnits(8000));
    // None of these four changes reaches the table until the second F5.
    EXPECT_EQ(ds.ChangeCount(), 4); // one deletion and three insertions

    // The second F5 saves the pending rows and closes the panel along with its dataset.
    key(Qt::Key_F5);
    EXPECT_TRUE(w.AdvPanel1->isHidden());
    EXPECT_FALSE(ds.Active());
    // Each row reads as key/start date/rate/factor/last column, with "new" where an inserted row's
    // key stands; the null in row 5000's last column was not kept.
    EXPECT_EQ(rows(db, QStringLiteral("AJUSTE_CIERRE")),
              (QStringList{QStringLiteral("new/2026-05-23/0.0000/0.8000/null"),
                           QStringLiteral("new/2026-05-23/5.0000/0.8000/null"),
                           QStringLiteral("new/2026-05-23/19.0000/0.8000/null"),
                           QStringLiteral("5001/2026-05-24/19.0000/0.5000/null")}));

    // Opening again: one row per rate again, built the same way.
    key(Qt::Key_F5);
    // Reopening rebuilds from the saved table instead of adding to it, so there are still three
    // rows and not six.
    EXPECT_EQ(ds.RecordCount(), 3);
    EXPECT_EQ(w.data().CAjusteAJCI_PORC->AsCurrency(), Currency::fromInteger(0));
}

TEST_F(PanelsTest, AFactorEditedInTheGridIsSavedByTheKey) {
    Tfvestacol& w = connected();
    key(Qt::Key_F5);
    // On the last row (rate 0): to the factor column and type a new value.
    w.DBGridEh2->setCurrentColumn(3);
    type(QStringLiteral("0,75"));
    key(Qt::Key_F5);
    EXPECT_TRUE(w.AdvPanel1->isHidden());
    EXPECT_TRUE(rows(db, QStringLiteral("AJUSTE_CIERRE")).contains(QStringLiteral("new/2026-05-23/0.0000/0.7500/null")));
    // No message means the key posted the grid's pending edit before saving.
    EXPECT_TRUE(messages.shown.empty());
}

TEST_F(PanelsTest, ANewStandingRowHasKeyZeroBeforeAnythingIsTyped) {
    Tfvestacol& w = connected();
    key(Qt::Key_F7);
    ASSERT_FALSE(w.AdvPanel2->isHidden());
    EXPECT_EQ(QApplication::focusWidget(), w.DBGridEh1);
    // The row is started by the navigator's button, the way a user would start it.
    w.DBNavigator2->button(NavigatorButton::Insert)->click();
    EXPECT_EQ(w.data().CAjusteAu.State(), TDataSetState::dsInsert);
    // "Tarifas previstas" rows start with key zero, while a new "Tarifas" row gets no key, so its
    // post fails.
    EXPECT_EQ(w.data().CAjusteAuAJCI_ID->value(), Value(qint64(0)));
}

TEST_F(PanelsTest, AFailedSaveKeepsThePanelOpenWithEveryChange) {
    Tfvestacol& w = connected();
    key(Qt::Key_F7);
    TClientDataSet& ds = w.data().CAjusteAu;
    ds.Insert();
    // Rate 7 matches no rate row, so this row breaks a relation when saved; the second row, with
    // rate 5, is valid.
    w.data().CAjusteAuAJCI_PORC->setAsCurrency(Currency::fromInteger(7)); // no such rate
    w.data().CAjusteAuAJCI_FACTOR->setAsCurrency(Currency::fromUnits(9000));
    ds.Post();
    ds.Insert();
    w.data().CAjusteAuAJCI_PORC->setAsCurrency(Currency::fromInteger(5));
    ds.Post();

    // The save fails as a whole: neither row is written and both stay pending, with only one error
    // dialog shown.
    key(Qt::Key_F7);
    const auto dialogs = messages.ofKind(MessageKind::ErrorDialog);
    ASSERT_EQ(dialogs.size(), 1u);
    EXPECT_EQ(dialogs[0].text, QStringLiteral("Está borrando o insertando un registro en la tabla AjusteAu que tiene "
                                              "una relación con otra tabla."));
    EXPECT_FALSE(w.AdvPanel2->isHidden());
    EXPECT_TRUE(ds.Active());
    EXPECT_EQ(ds.ChangeCount(), 2);
    EXPECT_TRUE(rows(db, QStringLiteral("AJUSTE_CIERRE_AUTO")).isEmpty());

    // Corrected, the key saves and closes.
    ASSERT_TRUE(ds.Locate(QStringLiteral("AJCI_PORC"), Value(7)));
    ds.Edit();
    w.data().CAjusteAuAJCI_PORC->setAsCurrency(Currency::fromInteger(19));
    ds.Post();
    key(Qt::Key_F7);
    EXPECT_TRUE(w.AdvPanel2->isHidden());
    EXPECT_EQ(rows(db, QStringLiteral("AJUSTE_CIERRE_AUTO")).size(), 2);
}

TEST_F(PanelsTest, ARowThatCannotBePostedStopsTheKeyWithThePanelShown) {
    Tfvestacol& w = connected();
    key(Qt::Key_F5);
    TClientDataSet& ds = w.data().CAjuste;
    // The row stays in insert state with rate 5 and no AJCI_ID, so the F5 save must post it first,
    // and that post fails on the required field.
    ds.Insert(); // "Tarifas" rows get no key by themselves
    w.data().CAjusteAJCI_PORC->setAsCurrency(Currency::fromInteger(5));
    key(Qt::Key_F5);
    const auto dialogs = messages.ofKind(MessageKind::ErrorDialog);
    ASSERT_EQ(dialogs.size(), 1u);
    EXPECT_EQ(dialogs[0].text, QStringLiteral("Los campos AJCI_ID,  son obligatorios."));
    EXPECT_FALSE(w.AdvPanel1->isHidden());
    EXPECT_EQ(ds.State(), TDataSetState::dsInsert);
    // After the dialog no default error box follows, and no row reaches the table.
    EXPECT_TRUE(messages.ofKind(MessageKind::DefaultError).empty()); // the abort is silent
    EXPECT_TRUE(rows(db, QStringLiteral("AJUSTE_CIERRE")).isEmpty());
}

TEST_F(PanelsTest, F2SavesAnOpenTarifasAndPosts) {
    // F2 saves the open panel's three rows before posting the one cash invoice and closing the
    // window.
    addCashInvoice(db, 1, kDay);
    Tfvestacol& w = connected();
    key(Qt::Key_F5);
    key(Qt::Key_F2);
    EXPECT_TRUE(windowDestroyed());
    EXPECT_EQ(rows(db, QStringLiteral("AJUSTE_CIERRE")).size(), 3);
    // A local-book voucher on the invoice shows that the posting ran after the save.
    EXPECT_EQ(queryValue(db, QStringLiteral("select count(*) from FACTURA where FACT_COMP_LOCAL is not null")), Value(1));
    (void)w;
}

TEST_F(PanelsTest, EscWithAPanelOpenDiscardsItsChanges) {
    {
        TSQLConnection c;
        db.connect(c);
        c.Execute(QStringLiteral("insert into AJUSTE_CIERRE values (5000, '2026-05-23', '2026-05-23', 19, 0.5, null)"));
    }
    connected();
    key(Qt::Key_F5);
    // Esc closes the window without saving, so row 5000 survives and no replacement rows are
    // written.
    key(Qt::Key_Escape);
    EXPECT_TRUE(windowDestroyed());
    EXPECT_EQ(rows(db, QStringLiteral("AJUSTE_CIERRE")),
              QStringList{QStringLiteral("5000/2026-05-23/19.0000/0.5000/null")});
}

} // namespace
