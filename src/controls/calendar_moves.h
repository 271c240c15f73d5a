#pragma once
// How the calendar window's keys move the picked date.

#include <QDate>

namespace pelumo {

// Page Up: the same day of the previous month, cut to that month's length.
QDate PreviousMonth(const QDate& date);
// Page Down: as many days on as the current month has (31 January gives 3 March).
QDate NextMonth(const QDate& date);
// Home / End: the same day a year earlier or later; 29 February becomes 28 February.
QDate OtherYear(const QDate& date, int years);

// The calendar grid: seven columns from Sunday, six rows; the cell of a day of the month,
// and the day in a cell (0 for the empty cells before the first and after the last).
int GridCellOfDay(const QDate& monthDate, int day);
int DayInGridCell(const QDate& monthDate, int cell);

} // namespace pelumo
