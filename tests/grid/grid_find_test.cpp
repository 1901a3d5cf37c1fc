// Finding a cell by its text: the walk over rows and columns, and the find dialog
// that the second Ctrl+F opens, shared by every grid of the program.

#include "data/FormatSettings.h"
#include "tests/fixtures/PlatformKeys.h"
#include "tests/grid/SearchFixture.h"

#include <QCheckBox>
#include <QLineEdit>
#include <QPushButton>
#include <QTimer>

namespace {

using FindCellText = SearchTest;

// Compares the text the cell shows, in the named column only. The format test below finds "0,8"
// but not "0.8" with it under a comma separator, while an empty option set compares the field's
// plain value.
constexpr FindOptions kWholeCells = FindOption::MatchDisplayText;
// Adding AllColumns walks every column of each row instead of one named column, so the calls that
// use it pass an empty column name.
constexpr FindOptions kAllCells = FindOption::MatchDisplayText | FindOption::AllColumns;

TEST_F(FindCellText, AllColumnsGoOnFromTheNextCellAndTurnAtTheRowEnds) {
    openRows({QStringLiteral("A"), QStringLiteral("B"), QStringLiteral("C")});
    goToColumn(Factor); // every factor reads 0.8
    const QString factor = QStringLiteral("0.8");
    // Down from A's Factor cell: A's PrefNo is read next, then row B from its first column, so the
    // first hit is B's Factor.
    ASSERT_TRUE(grid->FindCellText({}, factor, kAllCells, FindDirection::Down, FindMatching::WholeField));
    EXPECT_EQ(currentId(), 2); // the cell it starts on is not examined
    EXPECT_EQ(grid->currentColumn(), Factor);
    goToColumn(FecIni);
    // Up from B's first column: the walk reads A's PrefNo before it reaches A's Factor.
    ASSERT_TRUE(grid->FindCellText({}, factor, kAllCells, FindDirection::Up, FindMatching::WholeField));
    EXPECT_EQ(currentId(), 1); // up: the prior row from its last column
    EXPECT_EQ(grid->currentColumn(), Factor);

    // From the first row, but from the current column's place in it: the first
    // row's cells to its left are not examined.
    press(Qt::Key_End, Qt::ControlModifier);
    // The current column is Factor, so row 1's date cell, to its left, is skipped. The walk fails
    // and leaves the record and the column where they were.
    EXPECT_FALSE(grid->FindCellText({}, QStringLiteral("2026/05/01"), kAllCells, FindDirection::FromFirst,
                                    FindMatching::WholeField));
    EXPECT_EQ(currentId(), 3);
    EXPECT_EQ(grid->currentColumn(), Factor);
    // Row 2 lies after the first row's skipped cells and is read whole, so its date is found and
    // its column becomes current.
    EXPECT_TRUE(grid->FindCellText({}, QStringLiteral("2026/05/02"), kAllCells, FindDirection::FromFirst,
                                   FindMatching::WholeField));
    EXPECT_EQ(currentId(), 2);
    EXPECT_EQ(grid->currentColumn(), FecIni);
}

TEST_F(FindCellText, NothingFoundBringsBackTheRowAndTheRowsInView) {
    // Sixty rows and five page-downs put the view well past the top. The Up then keeps the current
    // row off the top screen row, so both the row and the scroll position can be checked
    // afterwards.
    open(60);
    for (int i = 0; i < 5; ++i)
        press(Qt::Key_PageDown);
    press(Qt::Key_Up);
    const int row = ds.RecNo(), top = grid->topRecord();
    ASSERT_GT(top, 0);
    ASSERT_GT(row, top);
    EXPECT_FALSE(grid->FindCellText(QStringLiteral("ajci_porc"), QStringLiteral("7"), kWholeCells,
                                    FindDirection::FromFirst, FindMatching::AnyPart));
    EXPECT_EQ(ds.RecNo(), row);
    EXPECT_EQ(grid->topRecord(), top);
    // The walk moves the dataset with its controls disabled. A failed search must enable them
    // again as well as restore the row.
    EXPECT_FALSE(ds.ControlsDisabled());
    // A column the grid does not show is searched nowhere.
    EXPECT_FALSE(grid->FindCellText(QStringLiteral("AJCI_ID"), QStringLiteral("1"), kWholeCells,
                                    FindDirection::FromFirst, FindMatching::AnyPart));
    // Found, by the column's field name in any case: the grid follows the row.
    EXPECT_TRUE(grid->FindCellText(QStringLiteral("ajci_porc"), QStringLiteral("19"), kWholeCells,
                                   FindDirection::FromFirst, FindMatching::FromBeginning));
    // The found row is brought to the top of the view, so it is on screen row 0.
    EXPECT_EQ(ds.RecNo(), 1);
    EXPECT_EQ(grid->currentScreenRow(), 0);
    EXPECT_EQ(grid->currentColumn(), Porc);
}

TEST_F(FindCellText, WithoutTheFormatTheFieldsPlainValueIsCompared) {
    // Format settings are global to the test program, which fixes them once in main. This test
    // saves them and puts them back before it ends.
    const FormatSettings before = FormatSettings::current();
    FormatSettings comma;
    comma.decimalSeparator = QLatin1Char(',');
    FormatSettings::setCurrent(comma);
    open(2);
    const QString factor = QStringLiteral("AJCI_FACTOR");
    EXPECT_FALSE(grid->FindCellText(factor, QStringLiteral("0.8"), kWholeCells, FindDirection::FromFirst,
                                    FindMatching::FromBeginning));
    EXPECT_TRUE(grid->FindCellText(factor, QStringLiteral("0,8"), kWholeCells, FindDirection::FromFirst,
                                   FindMatching::FromBeginning));
    EXPECT_TRUE(grid->FindCellText(factor, QStringLiteral("0.8"), {}, FindDirection::FromFirst,
                                   FindMatching::FromBeginning));
    FormatSettings::setCurrent(before);
}

// ---- The dialog

class FindDialog : public SearchTest {
protected:
    void openDialog() {
        // The first Ctrl+F only turns on the incremental search. The second one opens the dialog
        // and ends that search, as the next test checks.
        press(Qt::Key_F, Qt::ControlModifier);
        press(Qt::Key_F, Qt::ControlModifier);
        ASSERT_TRUE(dialog().isVisible());
    }
    // The modifiers go with the click alone. The dialog reads Ctrl from the keyboard, so a test
    // that wants Ctrl also holds it with CtrlHeld.
    void findNext(const QString& text, Qt::KeyboardModifiers modifiers = Qt::NoModifier) {
        combo("cbText")->setEditText(text);
        QTest::mouseClick(control<QPushButton>("bFind"), Qt::LeftButton, modifiers);
    }
    void choose(const char* name, int index) { combo(name)->setCurrentIndex(index); }
    // These follow the item order of the direction and matching combos: Up, Down and All are
    // indexes 0, 1 and 2.
    enum { Up, Down, All };
    enum { AnyPart, WholeField, FromBeginning };
};

TEST_F(FindDialog, OpensEmptyOverTheGridWithItsColumnsAndTheCurrentOneChosen) {
    openRows({QStringLiteral("A")});
    goToColumn(PrefNo);
    openDialog();
    EXPECT_FALSE(grid->incSearchActive());
    EXPECT_EQ(dialog().grid(), grid);
    EXPECT_EQ(dialog().size(), QSize(505, 124));
    EXPECT_TRUE(combo("cbText")->currentText().isEmpty());
    EXPECT_EQ(dialog().focusWidget(), combo("cbText"));
    const QComboBox* findIn = combo("cbFindIn");
    QStringList items;
    for (int i = 0; i < findIn->count(); ++i)
        items << findIn->itemText(i);
    // The dialog lists the grid's column captions in order, with "<All>" as the last item. The
    // match-case test picks that item by count() - 1.
    EXPECT_EQ(items.join(QLatin1Char('|')), QStringLiteral("F.Desde|F.Hasta|Porc|Factor|Pref.N/A|<All>"));
    EXPECT_EQ(findIn->currentText(), QStringLiteral("Pref.N/A"));
    EXPECT_EQ(combo("cbMatchinType")->currentIndex(), int(AnyPart));
    EXPECT_EQ(combo("cbFindDirection")->currentIndex(), int(All));
    EXPECT_FALSE(control<QCheckBox>("cbCharCase")->isChecked());
    EXPECT_TRUE(control<QCheckBox>("cbUseFormat")->isChecked());
}

TEST_F(FindDialog, AllStartsAtTheFirstRowThenGoesOnDownUntilTheTextChanges) {
    openRows({QStringLiteral("ab1"), QStringLiteral("x"), QStringLiteral("Ab2")});
    goToColumn(PrefNo);
    press(Qt::Key_End, Qt::ControlModifier);
    openDialog();
    // Although the current row is the last, the first try of All starts at the first row. Matching
    // is any part and ignores case, so "ab1" is hit first.
    findNext(QStringLiteral("b"));
    EXPECT_EQ(currentId(), 1);
    EXPECT_FALSE(dialog().firstTry());
    findNext(QStringLiteral("b"));
    // Later tries go on down: "x" is passed over and "Ab2" matches.
    EXPECT_EQ(currentId(), 3);
    findNext(QStringLiteral("b")); // nothing further down: nothing changes
    EXPECT_EQ(currentId(), 3);
    EXPECT_TRUE(dialog().isVisible());
    // A changed text counts as a first try again. The history keeps each searched text once,
    // oldest first.
    findNext(QStringLiteral("ab")); // a new text starts at the top again
    EXPECT_EQ(currentId(), 1);
    EXPECT_EQ(dialog().history(), (QStringList{QStringLiteral("b"), QStringLiteral("ab")}));
}

TEST_F(FindDialog, CtrlHeldTurnsTheDirectionRound) {
    openRows({QStringLiteral("k"), QStringLiteral("k"), QStringLiteral("k"), QStringLiteral("k")});
    goToColumn(PrefNo);
    press(Qt::Key_Down);
    press(Qt::Key_Down);
    openDialog();
    // Find next asks the keyboard whether Ctrl is down, not the click.
    const CtrlHeld ctrl;
    choose("cbFindDirection", Down);
    findNext(QStringLiteral("k"), Qt::ControlModifier);
    EXPECT_EQ(currentId(), 2);
    choose("cbFindDirection", All);
    findNext(QStringLiteral("k"), Qt::ControlModifier);
    EXPECT_EQ(currentId(), 1);
    choose("cbFindDirection", Up);
    findNext(QStringLiteral("k"), Qt::ControlModifier);
    EXPECT_EQ(currentId(), 2);
    // Ctrl+Enter in the dialog is a Find next with Ctrl held.
    choose("cbFindDirection", Down);
    QTest::keyClick(combo("cbText"), Qt::Key_Return, Qt::ControlModifier);
    EXPECT_EQ(currentId(), 1);
}

// From beginning, an empty text matches every cell, so the first try stops at the first row.
TEST_F(FindDialog, AnEmptyTextMatchesEveryStartAndWholeOnlyAnEmptyCell) {
    openRows({QStringLiteral("x"), QString(), QStringLiteral("y")});
    goToColumn(PrefNo);
    press(Qt::Key_End, Qt::ControlModifier);
    openDialog();
    choose("cbMatchinType", FromBeginning);
    findNext(QString());
    EXPECT_EQ(currentId(), 1);
    press(Qt::Key_End, Qt::ControlModifier);
    choose("cbMatchinType", WholeField);
    // Another direction, and back, makes it a first try again: from the first row.
    choose("cbFindDirection", Up);
    choose("cbFindDirection", All);
    findNext(QString());
    EXPECT_EQ(currentId(), 2);
    EXPECT_EQ(dialog().history(), QStringList{QString()});
}

TEST_F(FindDialog, MatchCaseOverAllColumnsMakesTheFoundColumnCurrent) {
    openRows({QStringLiteral("ab"), QStringLiteral("Ab")});
    openDialog();
    choose("cbFindIn", combo("cbFindIn")->count() - 1); // <All>
    control<QCheckBox>("cbCharCase")->setChecked(true);
    findNext(QStringLiteral("Ab"));
    EXPECT_EQ(currentId(), 2);
    EXPECT_EQ(grid->currentColumn(), PrefNo);
}

TEST_F(FindDialog, TheHistoryAndSettingsAreTheSameForBothGrids) {
    // The dialog is shared. The second grid gets the same history and options, but an empty text
    // and a column list rebuilt from its own captions.
    openRows({QStringLiteral("ab")});
    // The "Tarifas previstas" grid, over the same rows here.
    auto* other = new DataGrid(&window);
    other->setColumns({{QStringLiteral("AJCI_FECINI"), QStringLiteral("Fec.Desde"), 75},
                       {QStringLiteral("AJCI_FECFIN"), QStringLiteral("Fec.Hasta"), 75},
                       {QStringLiteral("AJCI_PORC"), QStringLiteral("Porc."), 38},
                       {QStringLiteral("AJCI_FACTOR"), QStringLiteral("Factor"), 50},
                       {QStringLiteral("AJCI_PREFNO"), QStringLiteral("Pref.N/A"), 46}});
    other->setDataSet(&ds);
    other->show();
    openDialog();
    choose("cbMatchinType", WholeField);
    choose("cbFindDirection", Down);
    control<QCheckBox>("cbUseFormat")->setChecked(false);
    findNext(QStringLiteral("ab"));
    dialog().close();

    // The dialog preselects this column because it is the grid's current column when the dialog
    // opens.
    other->setCurrentColumn(Porc);
    QTest::keyClick(other, Qt::Key_F, Qt::ControlModifier);
    QTest::keyClick(other, Qt::Key_F, Qt::ControlModifier);
    EXPECT_EQ(dialog().grid(), other);
    EXPECT_EQ(combo("cbFindIn")->itemText(0), QStringLiteral("Fec.Desde"));
    EXPECT_EQ(combo("cbFindIn")->currentText(), QStringLiteral("Porc."));
    EXPECT_TRUE(combo("cbText")->currentText().isEmpty());
    EXPECT_EQ(dialog().history(), QStringList{QStringLiteral("ab")});
    EXPECT_EQ(combo("cbMatchinType")->currentIndex(), int(WholeField));
    EXPECT_EQ(combo("cbFindDirection")->currentIndex(), int(Down));
    EXPECT_FALSE(control<QCheckBox>("cbUseFormat")->isChecked());
    other->setDataSet(nullptr);
}

TEST_F(FindDialog, EnterSearchesAndEscClosesExceptRightAfterTheTextWasEdited) {
    openRows({QStringLiteral("x"), QStringLiteral("ab")});
    goToColumn(PrefNo);
    openDialog();
    QComboBox* text = combo("cbText");
    QTest::keyClicks(text, QStringLiteral("ab"));
    // Right after the text was edited, the combo box takes Esc itself and the dialog stays open.
    QTest::keyClick(text, Qt::Key_Escape); // the box keeps this one
    EXPECT_TRUE(dialog().isVisible());
    QTest::keyClick(text, Qt::Key_Return);
    EXPECT_EQ(currentId(), 2);
    EXPECT_EQ(dialog().history(), QStringList{QStringLiteral("ab")});
    // Once the text is unchanged since the last search, Esc closes the dialog.
    QTest::keyClick(text, Qt::Key_Escape);
    EXPECT_FALSE(dialog().isVisible());
}

TEST_F(FindDialog, ShownModallyItBlocksUntilClosedAndTheGridHasTheFocusAgain) {
    openRows({QStringLiteral("x"), QStringLiteral("ab")});
    goToColumn(PrefNo);
    GridFindDialog::setShowModal({});
    // ShowFindDialog does not return until the modal dialog closes. The zero timer runs these keys
    // inside the dialog's loop.
    QTimer::singleShot(0, [this] {
        ASSERT_TRUE(dialog().isModal());
        QTest::keyClicks(combo("cbText"), QStringLiteral("ab"));
        QTest::keyClick(combo("cbText"), Qt::Key_Return);
        QTest::keyClick(combo("cbText"), Qt::Key_Escape);
    });
    grid->ShowFindDialog();
    EXPECT_FALSE(dialog().isVisible());
    EXPECT_EQ(currentId(), 2);
    // Focus comes back through the event queue after the dialog closes, so the check waits for it
    // instead of reading it at once.
    EXPECT_TRUE(QTest::qWaitFor([this] { return grid->hasFocus(); }));
}

} // namespace
