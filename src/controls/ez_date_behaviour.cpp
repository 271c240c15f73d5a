/*
 * Holds an edit's date and turns its typed text into a date, while the derived edit decides how
 * text is read and shown. SetDate stores the date, formats it with DateFormat, or with the engine
 * pattern when DateFormat is empty, and calls DateTextChanged only when the shown text differs.
 * CheckDate runs ReadDateText, which handles a blank text, TodayString and loose text through
 * AllowBlank and ParseEzDate, and shows any failure message. The calendar button opens the popup,
 * and an accepted pick passes MayChangeDate before SetDate.
 */
#include "controls/ez_date_behaviour.h"

#include <QLineEdit>

#include "controls/date_button.h"
#include "controls/ez_date_popup.h"
#include "controls/ui_services.h"

namespace pelumo {

EzDateBehaviour::EzDateBehaviour(QLineEdit& edit, EzDateMessages messages, const QString& dateFormat,
                                 TEzDateOrder order)
    : edit_(edit), button_(new TDateButton(edit)), messages_(std::move(messages)),
      dateFormat_(dateFormat), dateOrder_(order)
{
    // The edit is the connection's context object, so Qt drops the connection when the edit is
    // destroyed.
    QObject::connect(button_, &QToolButton::clicked, &edit, [this] { OpenCalendar(); });
}

QString EzDateBehaviour::FormattedDate(const QDate& date) const
{
    if (!date.isValid())
        return {};
    return date.toString(dateFormat_.isEmpty() ? EngineDateFormat() : dateFormat_);
}

void EzDateBehaviour::SetDate(const QDate& date)
{
    // Every invalid date is stored as the null QDate, so Date() has a single "no date" value.
    date_ = date.isValid() ? date : QDate();
    const QString shown = FormattedDate(date_);
    // Only a real change of text marks the edit modified; OnSetDate runs in either case.
    if (shown != DateText()) {
        ShowDateText(shown);
        DateTextChanged();
    }
    if (OnSetDate)
        OnSetDate(edit_);
}

void EzDateBehaviour::SetDateFormat(const QString& format)
{
    dateFormat_ = format;
    ShowDateText(FormattedDate(date_));
}

void EzDateBehaviour::SetDateOrder(TEzDateOrder order)
{
    dateOrder_ = order;
    ShowDateText(FormattedDate(date_));
}

QString EzDateBehaviour::ReadDateText()
{
    QString text = DateText();
    // OnGetText may rewrite the text before any of the checks below.
    if (OnGetText)
        OnGetText(edit_, text);
    if (text.trimmed().isEmpty()) {
        if (!AllowBlank)
            return messages_.blank;
        SetDate(QDate());
        return {};
    }
    // The comparison uses the untrimmed text, so a typed text must match TodayString blank for
    // blank.
    if (text == TodayString) {
        SetDate(QDate::currentDate());
        return {};
    }
    const EzDateParse parsed = ParseEzDate(text, dateOrder_, RequiredFields, QDate::currentDate(), messages_);
    if (!parsed.ok)
        return parsed.message;
    SetDate(parsed.date);
    return {};
}

bool EzDateBehaviour::CheckDate()
{
    const QString message = ReadDateText();
    if (message.isEmpty())
        return true;
    ShowError(&edit_, message);
    return false;
}

void EzDateBehaviour::OpenCalendar()
{
    TfrmEzDatePopup popup(date_, &edit_);
    popup.PlaceFor(edit_);
    // MayChangeDate is asked only after OK, so a cancelled calendar never starts an edit of the
    // record.
    if (Ui().execDialog(&popup) == QDialog::Accepted && MayChangeDate())
        SetDate(popup.PickedDate());
    // The popup took the focus, so it goes back to the edit whether or not a date was picked.
    edit_.setFocus(Qt::OtherFocusReason);
}

} // namespace pelumo
