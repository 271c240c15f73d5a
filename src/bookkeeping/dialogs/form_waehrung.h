#pragma once
// TFormWaehrung ("Währungszeichen ändern"): edits `waehrung` of the supplier reading
// through the main window's navigator. The symbol is shown only; no value depends on it.

#include <QDialog>
#include <QString>

#include <cstdint>
#include <memory>

#include "xbase/component/tz_dbf.h"

class QPushButton;

namespace bookkeeping {
class WholeFile;
}

namespace pelumo {

class TTzEdit;
class TTzNavigator;

class TFormWaehrung : public QDialog {
    Q_OBJECT
public:
    TFormWaehrung(xbase::TTzDbf& table, TTzNavigator& navigator, QWidget* parent = nullptr);
    ~TFormWaehrung() override;

    TTzEdit* TzEditWz = nullptr;
    QPushButton* BtnSpeichern = nullptr;
    QPushButton* BtnAbbrechen = nullptr;

    // Remembers the current reading and starts editing the supplier reading.
    void FormActivate();
    // After "Speichern": the symbol as stored.
    const QString& CurrencySymbol() const { return symbol_; }

public slots:
    void BtnSpeichernClick();
    void BtnAbbrechenClick();

protected:
    void reject() override;

private:
    void BuildLayout();
    void BackToRememberedReading();

    xbase::TTzDbf& table_;
    TTzNavigator& navigator_;
    std::int32_t rememberedRecNo_ = 0;
    // The supplier reading is the first of the whole file, whatever filter is set.
    std::unique_ptr<bookkeeping::WholeFile> wholeFile_;
    QString symbol_;
};

} // namespace pelumo
