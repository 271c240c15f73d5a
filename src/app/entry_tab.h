#pragma once
// The entry tab's display of the current reading: date, weekday and month, the meter
// counts and consumptions with their unit, costs and payments with their currency, the
// balance and the start of the accounting period. Every field is read-only; readings are
// entered and changed through the bookkeeping dialogs.

#include <QWidget>

#include <memory>

class QLabel;
class QLineEdit;

namespace xbase {
class TTzDbf;
}

namespace pelumo {

class EntryTab : public QWidget {
    Q_OBJECT
public:
    EntryTab(xbase::TTzDbf& table, QWidget* parent);
    ~EntryTab() override;

    QLineEdit *EditDatum, *EditWTag, *EditMonat, *EditEWerkDatum;
    QLineEdit *ZaehlAlt, *ZaehlNeu, *VerbrauchM, *VerbrauchG;
    QLineEdit *BetragM, *BetragG, *Bezahlt, *EditPlusMinus;
    QLabel* LabelPlusMinus;
    QLabel *Labelkwh1, *Labelkwh2, *LabelKWh3, *LabelKWh4;
    QLabel *LabelDM1, *LabelDM2, *LabelDM3, *LabelDM4;
    QLabel* LabelPrognose;

    void setUnitText(const QString& unit);
    void setCurrencyText(const QString& currency);
    // The balance as the main window computed it: text unchanged, label and colours by sign.
    void showBalance(const QString& text, bool backPayment);
    // Shows the fields of the current record again.
    void showRecord();
    // The balance expected at the end of the billing year, from the whole file whatever
    // filter is set: red for a back-payment, empty without a forecast (the reason as hint).
    void showForecast();

private:
    class Link;
    QLineEdit* displayField(const QString& name, Qt::Alignment alignment);
    QLabel* sideLabel(const QString& name);

    xbase::TTzDbf& table_;
    std::unique_ptr<Link> link_;
};

} // namespace pelumo
