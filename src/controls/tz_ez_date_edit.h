#pragma once
// TTzEzDateEdit: the date edit bound to a date field (the new-reading dialog). A TTzEdit
// with the date behaviour of TEzDateEdit and German messages ("Falscher Tag ..."):
// leaving reads the text, shows the date as "dd.MM.yyyy" and writes the field; a text that
// is no date keeps the focus and never reaches the field. An untouched masked edit
// ("  .  .    " = TodayString) takes today's date.
//
//   edit->SetDataSource(&table); edit->SetDataField("datum");
//   edit->SetEditMask("!90/90/0000;1;_");   // DelphiStyle
//   edit->AllowBlank = false; edit->RequiredFields = fdr_Day | fdr_Month | fdr_Year;
//   edit->TodayString = "  .  .    ";

#include "controls/ez_date_behaviour.h"
#include "controls/tz_edit.h"

namespace pelumo {

class TTzEzDateEdit : public TTzEdit, public EzDateBehaviour {
    Q_OBJECT
public:
    explicit TTzEzDateEdit(QWidget* parent = nullptr);

    void DataChange() override;
    void UpdateData() override;

protected:
    void focusOutEvent(QFocusEvent* event) override;
    QString DateText() const override { return Text(); }
    void ShowDateText(const QString& text) override;
    void DateTextChanged() override;
    bool MayChangeDate() override;

private:
    // Date follows the field: its text when it holds a date, else today.
    void HoldFieldDate();
};

} // namespace pelumo
