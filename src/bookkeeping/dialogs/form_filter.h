#pragma once
// TFormFilter ("Filtereinstellungen"): asks for the date range of the filter and sets it
// on the table. Either date may stay empty; the dates are kept between uses.

#include <QDialog>
#include <QString>

#include "xbase/component/tz_odbf.h"

class QLabel;
class QLineEdit;
class QPushButton;

namespace pelumo {

class TEzDateEdit;

class TFormFilter : public QDialog {
    Q_OBJECT
public:
    TFormFilter(xbase::TTzODbf& table, QWidget* parent = nullptr);

    QLabel* Heading = nullptr;
    TEzDateEdit* EditDatumVon = nullptr;
    TEzDateEdit* EditDatumBis = nullptr;
    QPushButton* BtnFilterOk = nullptr;
    QPushButton* BtnFilterAbbrechen = nullptr;

    // After the dialog closed: whether it was left without a filter, and the text that
    // states the range that was set.
    bool FilterCancelled() const { return cancelled_; }
    const QString& RangeText() const { return rangeText_; }

public slots:
    void BtnFilterOkClick();
    void BtnFilterAbbrechenClick();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void showEvent(QShowEvent* event) override;
    void reject() override;

private:
    void BuildLayout();
    static bool IsEnter(QEvent* event);

    xbase::TTzODbf& table_;
    bool cancelled_ = true;
    QString rangeText_;
};

} // namespace pelumo
