/*
 * Joins TTzEdit to EzDateBehaviour. The behaviour reads the text through DateText, shows dates
 * through ShowDateText and reports user changes through DateTextChanged. After each reload or
 * write from the base class, the held date is set from the field. Leaving the edit runs the date
 * check before the normal exit path.
 */
#include "controls/tz_ez_date_edit.h"

#include <QFocusEvent>

#include "controls/tz_edit_data_link.h"

namespace pelumo {

TTzEzDateEdit::TTzEzDateEdit(QWidget* parent)
    : TTzEdit(parent),
      EzDateBehaviour(*this, EzDateMessages::German(), QStringLiteral("dd.MM.yyyy"), EngineDateOrder())
{
    SetEditMaskStyle(TTzMaskStyle::DelphiStyle);
}

void TTzEzDateEdit::ShowDateText(const QString& value)
{
    // Showing a date from code keeps the earlier modified state, so it does not count as a user
    // change.
    const bool wasModified = Modified();
    SetText(value);
    SetModified(wasModified);
}

void TTzEzDateEdit::DateTextChanged()
{
    SetModified(true);
    // Only a record in edit state takes the date; a read-only edit just shows it.
    if (DataSource() != nullptr && Link().Edit())
        Link().SetModified(true);
}

bool TTzEzDateEdit::MayChangeDate() { return DataSource() == nullptr || Link().Edit(); }

void TTzEzDateEdit::HoldFieldDate()
{
    const QString text = FieldText().trimmed();
    // A text of four characters or fewer, such as blanks trimmed to nothing, counts as no date,
    // and so does an unparsable one; both fall back to today.
    const QDate date = text.size() > 4 ? QDate::fromString(text, EngineDateFormat()) : QDate();
    HoldDate(date.isValid() ? date : QDate::currentDate());
}

void TTzEzDateEdit::DataChange()
{
    TTzEdit::DataChange();
    // This runs after the base call, so it reads the value that was just shown.
    HoldFieldDate();
}

void TTzEzDateEdit::UpdateData()
{
    TTzEdit::UpdateData();
    HoldFieldDate();
}

void TTzEzDateEdit::focusOutEvent(QFocusEvent* event)
{
    if (LeavingChecksText(event->reason()) && !CheckDate()) {
        // Only the QLineEdit handling runs, skipping TTzEdit's exit path, so a bad date never
        // reaches the field.
        QLineEdit::focusOutEvent(event);
        KeepFocus();
        return;
    }
    TTzEdit::focusOutEvent(event);
}

} // namespace pelumo
