#pragma once
// "Neuanlage einer Verbrauchsdatenbank": creates a data file of the current kind in its
// kind folder with the supplier's reading as its first record and opens it in the main
// window's table. Its tariff and currency may be taken from an existing data file.

#include <QDialog>

#include "bookkeeping/core/index_upkeep.h"

class QComboBox;
class QLabel;
class QLineEdit;
class QPushButton;

namespace xbase {
class TTzDbf;
}

namespace pelumo {

class TEzDateEdit;

class TFormNeu : public QDialog {
    Q_OBJECT
public:
    static constexpr int kHelpContext = 32;

    // table: the main window's table, which ends up open on the new file; indexPanel:
    // how the main window shows an index being built.
    TFormNeu(QWidget* parent, xbase::TTzDbf& table, bookkeeping::IndexPanel indexPanel = {});

    TEzDateEdit* EditDatum;
    QLineEdit *EditName, *EditZStand, *EditGPreis, *EditAbschlag, *EditKWH, *EditMWSt;
    // Goes into every reading of the file: it takes only the characters the file holds.
    QLineEdit* EditWaehrung;
    QComboBox* FileComboBox1;
    QLabel *LabelKWH, *LabelEditKWH, *LabelWaehrung1, *LabelWaehrung2, *LabelWaehrung3;
    QPushButton *BtnSpeichern, *BtnBeendenDNeu;

    void FormActivate();
    void FileComboBox1Change();
    void EditWaehrungExit();
    void BtnSpeichernClick();
    void BtnBeendenDNeuClick();

    // The folder the new file goes into: program folder + kind name.
    QString dataFolder() const;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    QLineEdit* NewCurrencyEdit();
    QLineEdit* firstInvalidInput();
    void refuse(QLineEdit* edit);
    bool nameIsSafe(const QString& name) const;
    bool readTemplate(const QString& dbfPath);
    void writeFirstRecord();

    xbase::TTzDbf& table_;
    bookkeeping::IndexPanel indexPanel_;
};

} // namespace pelumo
