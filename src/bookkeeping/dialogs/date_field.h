#pragma once
// The date fields of the tariff and filter dialogs: date edits with the calendar button,
// day.month.year, day and month required (a missing year is this year's).

#include <QString>

class QWidget;

namespace pelumo {

class TEzDateEdit;

TEzDateEdit* NewDateField(QWidget* parent, const QString& name);
// Reads the typed text as the date edit does when it is left, so that a click on a button
// sees the same date as a user who tabbed out. False after the edit's message.
bool DateFieldChecked(TEzDateEdit* edit);
// The text as shown (empty when no date was given).
QString DateFieldText(const TEzDateEdit* edit);
void SetDateFieldText(TEzDateEdit* edit, const QString& text);

// The mask of the entry dialog's date: day, month and year in full.
QString FullDateMask();

} // namespace pelumo
