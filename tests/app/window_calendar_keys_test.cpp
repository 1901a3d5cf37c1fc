// The window's keys while a date cell of "Tarifas" has its calendar open. The keys
// are typed as the platform delivers them: on an X server the open calendar holds
// the keyboard, yet the window still sees every key first, while the calendar
// keeps its own keys.

#include "app/CaptionedPanel.h"
#include "grid/CalendarPopup.h"
#include "grid/CellEditor.h"
#include "grid/DataGrid.h"
#include "tests/app/PanelsTest.h"
#include "tests/fixtures/PlatformKeys.h"

#include <QApplication>
#include <QTest>

namespace {

class CalendarKeys : public PanelsTest {
protected:
    // "Tarifas" open, its calendar dropped down from the current date cell.
    Tfvestacol& calendarOpen() {
        Tfvestacol& w = connected();
        key(Qt::Key_F5);
        EXPECT_FALSE(w.AdvPanel1->isHidden());
        dropDown(*w.DBGridEh2);
        return w;
    }
    // A click on the current cell opens its editor, Alt+Down its calendar.
    void dropDown(DataGrid& grid) {
        const QRect cell = grid.cellRect(grid.currentColumn(), grid.currentScreenRow());
        QTest::mouseClick(grid.viewport(), Qt::LeftButton, {}, cell.center());
        ASSERT_TRUE(grid.editorShown());
        EXPECT_TRUE(typeAsThePlatform(Qt::Key_Down, Qt::AltModifier));
        ASSERT_TRUE(grid.editor()->calendarOpen());
    }
    static bool popupShown() { return QApplication::activePopupWidget() != nullptr; }
};

TEST_F(CalendarKeys, EscClosesTheWindowAndDiscardsTheEditsWhileTheCalendarKeepsItsOwnKeys) {
    {
        TSQLConnection c;
        db.connect(c);
        c.Execute(QStringLiteral("insert into AJUSTE_CIERRE values (5000, '2026-05-23', '2026-05-23', 19, 0.5, null)"));
    }
    Tfvestacol& w = calendarOpen();
    DataGrid& grid = *w.DBGridEh2;
    // The calendar's keys move its day and Enter takes it into the cell; the
    // window stays.
    const QDate start = grid.editor()->calendar()->selectedDate();
    EXPECT_TRUE(typeAsThePlatform(Qt::Key_Right));
    EXPECT_EQ(grid.editor()->calendar()->selectedDate(), start.addDays(1));
    EXPECT_TRUE(typeAsThePlatform(Qt::Key_Return));
    EXPECT_FALSE(grid.editor()->calendarOpen());
    EXPECT_EQ(grid.editor()->text(), DateText(start.addDays(1)));
    EXPECT_EQ(w.data().CAjuste.State(), TDataSetState::dsEdit);
    EXPECT_FALSE(windowDestroyed());

    EXPECT_TRUE(typeAsThePlatform(Qt::Key_Down, Qt::AltModifier));
    ASSERT_TRUE(grid.editor()->calendarOpen());
    EXPECT_TRUE(typeAsThePlatform(Qt::Key_Escape));
    EXPECT_TRUE(windowDestroyed());
    EXPECT_FALSE(popupShown());
    // Nothing of the panel was saved: neither the day's fresh rows nor the date.
    EXPECT_EQ(rows(db, QStringLiteral("AJUSTE_CIERRE")),
              QStringList{QStringLiteral("5000/2026-05-23/19.0000/0.5000/null")});
}

TEST_F(CalendarKeys, F7AndF5ActOnThePanelsAndTakeTheCalendarAway) {
    Tfvestacol& w = calendarOpen();
    EXPECT_TRUE(typeAsThePlatform(Qt::Key_F7));
    EXPECT_FALSE(w.AdvPanel2->isHidden());
    EXPECT_EQ(QApplication::focusWidget(), w.DBGridEh1);
    EXPECT_FALSE(popupShown());

    dropDown(*w.DBGridEh2);
    EXPECT_TRUE(typeAsThePlatform(Qt::Key_F5));
    EXPECT_TRUE(w.AdvPanel1->isHidden());
    EXPECT_FALSE(popupShown());
    // F5 saved the panel: one fresh row per rate.
    EXPECT_EQ(rows(db, QStringLiteral("AJUSTE_CIERRE")).size(), 3);
    EXPECT_FALSE(windowDestroyed());
}

TEST_F(CalendarKeys, F2SavesTarifasAndPosts) {
    addCashInvoice(db, 1, kDay);
    calendarOpen();
    EXPECT_TRUE(typeAsThePlatform(Qt::Key_F2));
    EXPECT_TRUE(windowDestroyed());
    EXPECT_FALSE(popupShown());
    EXPECT_EQ(rows(db, QStringLiteral("AJUSTE_CIERRE")).size(), 3);
    EXPECT_EQ(queryValue(db, QStringLiteral("select count(*) from FACTURA where FACT_COMP_LOCAL is not null")),
              Value(1));
}

} // namespace
