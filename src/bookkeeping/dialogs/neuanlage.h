#pragma once
// TNeuanlage: the entry dialog for a new reading and for the correction of one. Its two
// bound edits work on the record buffer of the main window's table, so the posted record
// holds what the user typed; a hidden navigator starts, posts and cancels the insert or
// edit.

#include <QDialog>
#include <QString>

#include "xbase/component/tz_dbf.h"

class QLabel;
class QLineEdit;
class QPushButton;

namespace pelumo {

class TTzEdit;
class TTzEzDateEdit;
class TTzNavigator;

class TNeuanlage : public QDialog {
    Q_OBJECT
public:
    TNeuanlage(xbase::TTzDbf& table, QWidget* parent = nullptr);
    ~TNeuanlage() override;

    QLineEdit* EditDatumAlt = nullptr;
    TTzEzDateEdit* EditDatum = nullptr;
    QLineEdit* EditZaehlAlt = nullptr;
    TTzEdit* EditZaehlstand = nullptr;
    QPushButton* BtnSpeichern = nullptr;
    QPushButton* BtnAbbrechen = nullptr;
    TTzNavigator* Navigator = nullptr;

    // Caption, the preceding reading's date and count, and the supplier reading date that
    // the entered date may not lie before; then the insert or edit is started.
    void PrepareNew(const QString& lastDate, qint32 lastCount, const QString& supplierReadingDate);
    void PrepareCorrection(const QString& previousDate, qint32 previousCount, const QString& supplierReadingDate);
    // After the dialog closed: whether the reading was posted.
    bool EntrySaved() const { return saved_; }

public slots:
    void BtnSpeichernClick();
    void BtnAbbrechenClick();

protected:
    void showEvent(QShowEvent* event) override;
    void reject() override;

private:
    void BuildLayout();
    void ShowPreceding(const QString& date, qint32 count, const QString& supplierReadingDate);

    xbase::TTzDbf& table_;
    QString supplierReadingDate_;
    bool saved_ = false;
};

} // namespace pelumo
