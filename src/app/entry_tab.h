#pragma once
// The entry tab's display of the current reading: date, weekday and month, the meter
// counts and consumptions with their unit, costs and payments with their currency, the
// balance and the start of the accounting period. Every field is read-only; readings are
// entered and changed through the bookkeeping dialogs.

#include <QWidget>

class QLabel;
class QLineEdit;

namespace xbase {
class TTzDbf;
}

namespace pelumo {

class TCEdit;
class TCurrencyEdit;
class TQnEdit;
class TTzEdit;

class EntryTab : public QWidget {
    Q_OBJECT
public:
    EntryTab(xbase::TTzDbf& table, QWidget* parent);
    ~EntryTab() override;

    TTzEdit *EditDatum, *EditWTag, *EditMonat;
    TQnEdit* EditEWerkDatum;
    TCurrencyEdit *ZaehlAlt, *ZaehlNeu, *VerbrauchM, *VerbrauchG, *BetragM, *BetragG, *Bezahlt;
    TCEdit* EditPlusMinus;
    QLabel* LabelPlusMinus;
    QLabel *Labelkwh1, *Labelkwh2, *LabelKWh3, *LabelKWh4;
    QLabel *LabelDM1, *LabelDM2, *LabelDM3, *LabelDM4;
    QLabel* LabelPrognose;

    void setUnitText(const QString& unit);
    void setCurrencyText(const QString& currency);
    // The balance as the main window computed it: text unchanged, label and colours by sign.
    void showBalance(const QString& text, bool backPayment);
    // The balance expected at the end of the billing year, from the whole file whatever
    // filter is set: red for a back-payment, empty without a forecast (the reason as hint).
    void showForecast();

private:
    TTzEdit* textField(const QString& name, const char* field);
    TCurrencyEdit* numberField(const QString& name, const char* field, const QString& pattern);
    void asDisplay(QLineEdit* edit, const QString& name);
    QLabel* sideLabel(const QString& name);

    xbase::TTzDbf& table_;
};

} // namespace pelumo
