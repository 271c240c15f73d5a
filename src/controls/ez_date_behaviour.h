#pragma once
// The date properties and the check on leaving that TEzDateEdit and TTzEzDateEdit share:
// Date (null: none), AllowBlank, DateFormat (empty: the engine's "dd.MM.yyyy"), DateOrder,
// RequiredFields (fdr_Day | fdr_Month ...), TodayString (a text that stands for today),
// OnGetText, OnSetDate, and the calendar behind the button.

#include <QDate>
#include <QString>

#include <functional>
#include <utility>

#include "controls/ez_date_parse.h"

class QLineEdit;

namespace pelumo {

class TDateButton;

class EzDateBehaviour {
public:
    using GetTextEvent = std::function<void(QLineEdit& sender, QString& text)>;
    using NotifyEvent = std::function<void(QLineEdit& sender)>;

    // Sets the date and shows it (an empty text for a null date); marks the edit modified
    // when its text changes; then OnSetDate.
    void SetDate(const QDate& date);
    QDate Date() const { return date_; }
    void SetDateFormat(const QString& format);
    const QString& DateFormat() const { return dateFormat_; }
    void SetDateOrder(TEzDateOrder order);
    TEzDateOrder DateOrder() const { return dateOrder_; }
    // The wording of the messages of a text that is no date (English or German).
    void SetDateMessages(EzDateMessages messages) { messages_ = std::move(messages); }

    bool AllowBlank = true;
    unsigned RequiredFields = 0;
    QString TodayString = QStringLiteral("  .  .  ");
    GetTextEvent OnGetText;
    NotifyEvent OnSetDate;

    // Reads the text as a date (and shows it in DateFormat). A text that is no date shows
    // its message through pelumo::Ui() and returns false; the text stays for correction.
    // Leaving the edit does this; a dialog whose OK button is the default calls it too.
    bool CheckDate();

    // Opens the calendar for Date (today when none); OK takes the picked date.
    void OpenCalendar();
    TDateButton* DateButton() const { return button_; }

protected:
    EzDateBehaviour(QLineEdit& edit, EzDateMessages messages, const QString& dateFormat,
                    TEzDateOrder order);
    virtual ~EzDateBehaviour() = default;

    // The text as the program reads it, and showing a text.
    virtual QString DateText() const = 0;
    virtual void ShowDateText(const QString& text) = 0;
    // The text was changed by a date; the bound edit marks its field for writing.
    virtual void DateTextChanged() {}
    // May the date change now (the bound edit must start an edit of the record)?
    virtual bool MayChangeDate() { return true; }
    QString FormattedDate(const QDate& date) const;
    // Stores a date without showing it.
    void HoldDate(const QDate& date) { date_ = date; }

private:
    // The message of a text that is no date, or an empty text after taking the date.
    QString ReadDateText();

    QLineEdit& edit_;
    TDateButton* button_;
    EzDateMessages messages_;
    QDate date_;
    QString dateFormat_;
    TEzDateOrder dateOrder_;
};

} // namespace pelumo
