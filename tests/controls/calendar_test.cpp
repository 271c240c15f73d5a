// The calendar window: its key moves with the month-length rules, its size and placement,
// and picking with the mouse.

#include "controls/calendar_moves.h"
#include "controls/ez_date_popup.h"
#include "qstring_printer.h"

#include <QTest>

#include <gtest/gtest.h>

using pelumo::TfrmEzDatePopup;

namespace {

// One key press: the date the calendar opens on and the date it must have picked after the key.
struct MoveCase {
    Qt::Key key;
    QDate from;
    QDate to;
};

class CalendarKeyTest : public ::testing::TestWithParam<MoveCase> {};

TEST_P(CalendarKeyTest, KeyMovesThePickedDate)
{
    const MoveCase& c = GetParam();
    TfrmEzDatePopup popup(c.from);
    QTest::keyClick(&popup, c.key);
    EXPECT_EQ(popup.PickedDate(), c.to) << c.from.toString(Qt::ISODate).toStdString();
}

// Left and Right move a day, and Up and Down move a week, across month ends. PageUp keeps the day
// but clips it to the month's last day: 31 Mar gives 28 Feb, or 29 Feb in 2000. PageDown instead
// lets the overflow spill into the next month: 31 Jan plus a month is 3 Mar in 2001 and 2 Mar in
// 2000. Home and End move a year and clip 29 Feb to 28 Feb.
INSTANTIATE_TEST_SUITE_P(
    Keys, CalendarKeyTest,
    ::testing::Values(MoveCase{Qt::Key_Left, QDate(2001, 3, 1), QDate(2001, 2, 28)},
                      MoveCase{Qt::Key_Right, QDate(2000, 12, 31), QDate(2001, 1, 1)},
                      MoveCase{Qt::Key_Up, QDate(2001, 3, 5), QDate(2001, 2, 26)},
                      MoveCase{Qt::Key_Down, QDate(2001, 3, 28), QDate(2001, 4, 4)},
                      MoveCase{Qt::Key_PageUp, QDate(2001, 3, 31), QDate(2001, 2, 28)},
                      MoveCase{Qt::Key_PageUp, QDate(2000, 3, 31), QDate(2000, 2, 29)},
                      MoveCase{Qt::Key_PageUp, QDate(2001, 1, 15), QDate(2000, 12, 15)},
                      MoveCase{Qt::Key_PageDown, QDate(2001, 1, 31), QDate(2001, 3, 3)},
                      MoveCase{Qt::Key_PageDown, QDate(2000, 1, 31), QDate(2000, 3, 2)},
                      MoveCase{Qt::Key_Home, QDate(2000, 2, 29), QDate(1999, 2, 28)},
                      MoveCase{Qt::Key_End, QDate(2000, 2, 29), QDate(2001, 2, 28)},
                      MoveCase{Qt::Key_End, QDate(2001, 7, 4), QDate(2002, 7, 4)}));

TEST(Calendar, EnterAndEscapeCloseWithOkAndCancel)
{
    TfrmEzDatePopup ok(QDate(2001, 5, 5));
    QTest::keyClick(&ok, Qt::Key_Return);
    EXPECT_EQ(ok.result(), QDialog::Accepted);
    TfrmEzDatePopup cancel(QDate(2001, 5, 5));
    QTest::keyClick(&cancel, Qt::Key_Escape);
    EXPECT_EQ(cancel.result(), QDialog::Rejected);
}

TEST(Calendar, OpensOnTodayWithoutADate)
{
    // An invalid QDate makes the calendar open on the current date.
    TfrmEzDatePopup popup{QDate()};
    EXPECT_EQ(popup.PickedDate(), QDate::currentDate());
}

TEST(Calendar, GridStartsOnSunday)
{
    // 1 July 2001 was a Sunday, 1 May 2001 a Tuesday.
    EXPECT_EQ(pelumo::GridCellOfDay(QDate(2001, 7, 1), 1), 0);
    // Cells count from Sunday as 0, so the Tuesday 1 May lies in cell 2. That is also why cell 1
    // of May holds no day and gives 0.
    EXPECT_EQ(pelumo::GridCellOfDay(QDate(2001, 5, 9), 1), 2);
    EXPECT_EQ(pelumo::DayInGridCell(QDate(2001, 5, 9), 1), 0);
    // Day 31 of May lies in cell 32, and the next cell, 33, is past the month's end and gives 0.
    EXPECT_EQ(pelumo::DayInGridCell(QDate(2001, 5, 9), 2 + 30), 31);
    EXPECT_EQ(pelumo::DayInGridCell(QDate(2001, 5, 9), 2 + 31), 0);
}

TEST(Calendar, SizeFollowsTheFont)
{
    TfrmEzDatePopup popup(QDate(2001, 5, 5));
    const QFontMetrics metrics(popup.font());
    // Width is 21 average characters plus 8, and height is 8 text lines plus 2, so the window
    // grows with its font.
    EXPECT_EQ(popup.size(), QSize(21 * metrics.averageCharWidth() + 8, 8 * metrics.height() + 2));
}

TEST(Calendar, PlacementKeepsTheWindowOnTheScreen)
{
    const QRect screen(0, 0, 1280, 900);
    const QSize size(180, 130);
    // With room on the screen, x is the edit's left plus one (101), and y lies just below the
    // edit's 21-pixel height (222).
    EXPECT_EQ(TfrmEzDatePopup::Placement(QRect(100, 200, 120, 21), size, screen), QPoint(101, 222));
    // Shifted left so that its right edge stays one pixel inside the screen: 1280 - 180 - 1 =
    // 1099.
    EXPECT_EQ(TfrmEzDatePopup::Placement(QRect(1200, 200, 70, 21), size, screen), QPoint(1280 - 180 - 1, 222))
        << "right edge";
    // Below the edit it would start at 872 and end at 1002, past 900, so the window goes above and
    // ends at the edit's top, 850.
    EXPECT_EQ(TfrmEzDatePopup::Placement(QRect(100, 850, 120, 21), size, screen), QPoint(101, 850 - 130))
        << "above the edit at the bottom";
}

TEST(Calendar, MouseOnArrowsTurnsMonthsAndClickInGridPicks)
{
    TfrmEzDatePopup popup(QDate(2001, 5, 9));
    QTest::mouseClick(&popup, Qt::LeftButton, {}, popup.PreviousArrowRect().center());
    EXPECT_EQ(popup.PickedDate(), QDate(2001, 4, 9));
    QTest::mouseClick(&popup, Qt::LeftButton, {}, popup.NextArrowRect().center());
    EXPECT_EQ(popup.PickedDate(), QDate(2001, 5, 9));
    // result() is still 0, so the window is neither accepted nor rejected.
    EXPECT_EQ(popup.result(), 0) << "arrows do not close";

    // Cell centres come from the picked month, so the press and the move land on days 20 and 22 of
    // May.
    const QPoint day20 = popup.CellRect(pelumo::GridCellOfDay(popup.PickedDate(), 20)).center();
    const QPoint day22 = popup.CellRect(pelumo::GridCellOfDay(popup.PickedDate(), 22)).center();
    QTest::mousePress(&popup, Qt::LeftButton, {}, day20);
    EXPECT_EQ(popup.PickedDate(), QDate(2001, 5, 20));
    // A move with the left button held is built by hand. The picked day follows the mouse before
    // the release accepts it.
    QMouseEvent move(QEvent::MouseMove, day22, popup.mapToGlobal(day22), Qt::NoButton, Qt::LeftButton,
                     Qt::NoModifier);
    QApplication::sendEvent(&popup, &move);
    EXPECT_EQ(popup.PickedDate(), QDate(2001, 5, 22)) << "tracking";
    QTest::mouseRelease(&popup, Qt::LeftButton, {}, day22);
    EXPECT_EQ(popup.result(), QDialog::Accepted);
}

TEST(Calendar, PressOutsideTheDaysCancels)
{
    TfrmEzDatePopup popup(QDate(2001, 5, 9));
    const QPoint emptyCell = popup.CellRect(0).center();   // 1 May 2001 is a Tuesday
    QTest::mouseClick(&popup, Qt::LeftButton, {}, emptyCell);
    // Cell 0 lies before 1 May, so the press cancels the window and leaves the picked date
    // unchanged.
    EXPECT_EQ(popup.result(), QDialog::Rejected);
    EXPECT_EQ(popup.PickedDate(), QDate(2001, 5, 9));
}

} // namespace
