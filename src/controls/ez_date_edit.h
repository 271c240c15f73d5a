#pragma once
// TEzDateEdit: a date edit without a table (new data file, tariff change and date filter
// dialogs). Loose input ("1.2.98", "15 jan 1998") is read when the edit is left; a text
// that is no date shows "Invalid Day ..." etc. and keeps the focus. The calendar button
// at the right edge opens TfrmEzDatePopup. Read the result with Date().
//
//   auto* edit = new pelumo::TEzDateEdit(this);
//   edit->SetDateOrder(pelumo::TEzDateOrder::fdo_DMY);
//   edit->RequiredFields = pelumo::fdr_Month | pelumo::fdr_Day;
//   edit->TodayString = "  .  .    ";

#include <QLineEdit>

#include "controls/ez_date_behaviour.h"

namespace pelumo {

class TEzDateEdit : public QLineEdit, public EzDateBehaviour {
    Q_OBJECT
public:
    explicit TEzDateEdit(QWidget* parent = nullptr);

protected:
    void focusOutEvent(QFocusEvent* event) override;
    QString DateText() const override { return text(); }
    void ShowDateText(const QString& text) override;
    void DateTextChanged() override { setModified(true); }
};

} // namespace pelumo
