#pragma once
// TFormAenderungen ("Änderungen"): corrects the supplier reading (mode 1) or records a
// change of one tariff value from a date on (modes 2 to 5), with the meter count at that
// date typed or determined from the stored readings.

#include <QDialog>
#include <QString>

#include <cstdint>
#include <optional>

#include "bookkeeping/core/change_date.h"
#include "bookkeeping/core/tariff_change.h"
#include "xbase/component/tz_odbf.h"

class QLabel;
class QLineEdit;
class QPushButton;
class QWidget;

namespace pelumo {

class TEzDateEdit;

class TFormAenderungen : public QDialog {
    Q_OBJECT
public:
    TFormAenderungen(xbase::TTzODbf& table, QWidget* parent = nullptr);

    QWidget* Panel = nullptr;
    QLabel* Label1 = nullptr;
    TEzDateEdit* EditDatum = nullptr;
    QLabel* EditDatumCaption = nullptr;
    QLineEdit* EditZStand = nullptr;
    QLabel* EditZStandCaption = nullptr;
    QPushButton* BtnZStand = nullptr;
    QLineEdit* EditWert = nullptr;
    QLabel* EditWertCaption = nullptr;
    QLabel* Label2 = nullptr;
    QPushButton* BtnSpeichern = nullptr;
    QPushButton* BtnAbbrechen = nullptr;

    // Resets the fields for one change in mode; the supplier reading date and the unit
    // text are the main window's.
    void FormActivate(bookkeeping::ChangeMode mode, const QString& unitText, const QString& supplierReadingDate);
    bookkeeping::ChangeMode Mode() const { return mode_; }
    // After the dialog closed: true unless something was saved.
    bool ChangeCancelled() const { return cancelled_; }

public slots:
    void EditZStandErmitteln();
    void BtnSpeichernClick();
    void BtnAbbrechenClick();

protected:
    void showEvent(QShowEvent* event) override;
    void reject() override;

private:
    void BuildLayout();
    void ShowMode();
    std::string DateText() const;
    // The place of the date, or nothing after telling the user why it cannot be used.
    std::optional<bookkeeping::ChangeDatePlace> UsablePlace();
    bool CheckedValues(std::int32_t& count, double& value);
    bool ConfirmedSupplierMove();
    void SaveSupplierData(std::int32_t count);
    bool SaveTariffChange(std::int32_t count, double value);

    xbase::TTzODbf& table_;
    bookkeeping::ChangeMode mode_ = bookkeeping::ChangeMode::SupplierData;
    QString unitText_;
    QString supplierReadingDate_;
    bool cancelled_ = true;
};

} // namespace pelumo
