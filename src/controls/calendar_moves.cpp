/*
 * Date steps for a month calendar, plus the mapping between a day and its cell in a grid whose
 * rows start on Sunday.
 */
#include "controls/calendar_moves.h"

#include <algorithm>

namespace pelumo {

QDate PreviousMonth(const QDate& date)
{
    const QDate first = QDate(date.year(), date.month(), 1).addMonths(-1);
    // The day is clamped to the target month's length; day 31 moved into a 30-day month becomes
    // day 30.
    return QDate(first.year(), first.month(), std::min(date.day(), first.daysInMonth()));
}

QDate NextMonth(const QDate& date) { return date.addDays(date.daysInMonth()); }

QDate OtherYear(const QDate& date, int years)
{
    const int year = date.year() + years;
    const int day = std::min(date.day(), QDate(year, date.month(), 1).daysInMonth());
    // A February result is never the 29th, even in a leap year.
    return QDate(year, date.month(), date.month() == 2 && day == 29 ? 28 : day);
}

namespace {

// Sunday 0 .. Saturday 6.
int FirstColumn(const QDate& monthDate)
{
    // dayOfWeek returns 1 for Monday through 7 for Sunday, so % 7 maps Sunday to 0.
    return QDate(monthDate.year(), monthDate.month(), 1).dayOfWeek() % 7;
}

} // namespace

int GridCellOfDay(const QDate& monthDate, int day) { return FirstColumn(monthDate) + day - 1; }

int DayInGridCell(const QDate& monthDate, int cell)
{
    const int day = cell - FirstColumn(monthDate) + 1;
    // Cells before the first day or after the last day return 0.
    return day >= 1 && day <= monthDate.daysInMonth() ? day : 0;
}

} // namespace pelumo
