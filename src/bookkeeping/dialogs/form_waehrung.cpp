/*
 * A dialog that changes the currency symbol stored in the table's first record, using the main
 * window's navigator to start, post or cancel the edit. FormActivate must run before the dialog is
 * shown. It remembers the current record number, widens the table to the whole file, moves to its
 * first record and starts the edit. Speichern posts the edit and keeps the normalised text for
 * CurrencySymbol(). Abbrechen, Esc and the close request cancel the edit instead. Both ways end
 * the whole-file scope and return to the remembered reading.
 */
#include "bookkeeping/dialogs/form_waehrung.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

#include "bookkeeping/core/currency_symbol.h"
#include "bookkeeping/core/reading_schema.h"
#include "bookkeeping/core/table_scopes.h"
#include "bookkeeping/dialogs/dialog_parts.h"
#include "controls/tz_edit.h"
#include "controls/tz_navigator.h"

namespace pelumo {

namespace {

namespace f = bookkeeping::field;

QLabel* NewNote(const QString& text, QWidget* parent)
{
    // A centred, read-only line of text placed between the symbol row and the buttons.
    auto* label = new QLabel(text, parent);
    label->setAlignment(Qt::AlignCenter);
    return label;
}

} // namespace

TFormWaehrung::TFormWaehrung(xbase::TTzDbf& table, TTzNavigator& navigator, QWidget* parent)
    : QDialog(parent), table_(table), navigator_(navigator)
{
    setObjectName(QStringLiteral("FormWaehrung"));
    // F1 opens the help topic of the menu entry that leads here.
    setProperty("helpContext", 51);
    setWindowTitle(QStringLiteral("Währungszeichen ändern"));
    WithoutCloseBox(this);
    BuildLayout();
}

TFormWaehrung::~TFormWaehrung() = default;

void TFormWaehrung::BuildLayout()
{
    TzEditWz = new TTzEdit(this);
    TzEditWz->setObjectName(QStringLiteral("TzEditWz"));
    TzEditWz->SetDataSource(&table_);
    TzEditWz->SetDataField(QString::fromLatin1(f::kWaehrung));
    // The symbol is forced to upper case and typed in overwrite mode, so typing replaces the old
    // symbol character by character.
    TzEditWz->SetCharCase(TEditCharCase::ecUpperCase);
    TzEditWz->SetOverwrite(true);
    // Typing stops at the stored symbol length, so the edit never holds more than the field can
    // take.
    TzEditWz->SetMaxLength(bookkeeping::kCurrencySymbolLength);
    SetHint(TzEditWz, QStringLiteral("Währungszeichen eingeben\r(z.B. DM, EUR)"));
    // Wide enough for four "W" glyphs plus a fixed margin, so the edit stays narrow.
    TzEditWz->setMaximumWidth(TzEditWz->fontMetrics().horizontalAdvance(QStringLiteral("WWWW")) + 12);

    BtnSpeichern = NewButton(this, QStringLiteral("BtnSpeichern"), QStringLiteral("&Speichern"),
                             QStringLiteral("Währungszeichen speichern \rund Fenster schließen"));
    BtnAbbrechen = NewButton(this, QStringLiteral("BtnAbbrechen"), QStringLiteral("&Abbrechen"),
                             QStringLiteral("ohne speichern Abbrechen"));
    connect(BtnSpeichern, &QPushButton::clicked, this, &TFormWaehrung::BtnSpeichernClick);
    connect(BtnAbbrechen, &QPushButton::clicked, this, &TFormWaehrung::BtnAbbrechenClick);

    auto* symbolRow = new QHBoxLayout;
    symbolRow->addStretch();
    symbolRow->addWidget(NewCaption(TzEditWz, QStringLiteral("Währungszeichen")));
    symbolRow->addWidget(TzEditWz);
    symbolRow->addStretch();
    auto* buttons = new QHBoxLayout;
    buttons->addWidget(BtnSpeichern);
    buttons->addWidget(BtnAbbrechen);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(symbolRow);
    layout->addWidget(NewNote(QStringLiteral("(nur zur Anzeige)"), this));
    layout->addWidget(NewNote(QStringLiteral("(hat keinen Einfluß auf die Berechnungen)"), this));
    layout->addLayout(buttons);
    // The dialog takes its layout's size hint and cannot be resized.
    layout->setSizeConstraint(QLayout::SetFixedSize);
    setTabOrder(TzEditWz, BtnSpeichern);
    setTabOrder(BtnSpeichern, BtnAbbrechen);
}

void TFormWaehrung::FormActivate()
{
    // Taken before the whole-file scope exists, in the same view that BackToRememberedReading
    // restores.
    rememberedRecNo_ = table_.RecNo();
    // Created before GoTop, so that the move lands on the first record of the whole file. It lives
    // until BackToRememberedReading resets it.
    wholeFile_ = std::make_unique<bookkeeping::WholeFile>(table_);
    table_.GoTop();
    navigator_.BtnClick(TNavigateBtn::nbEdit);
    TzEditWz->setFocus(Qt::OtherFocusReason);
}

void TFormWaehrung::BtnSpeichernClick()
{
    navigator_.BtnClick(TNavigateBtn::nbPost);
    // Read after the post. CurrencySymbol() returns this normalised form, not the raw text in the
    // edit.
    symbol_ = QString::fromStdString(bookkeeping::NormalisedCurrencySymbol(TzEditWz->Text().toStdString()));
    BackToRememberedReading();
    accept();
}

void TFormWaehrung::BtnAbbrechenClick()
{
    navigator_.BtnClick(TNavigateBtn::nbCancel);
    BackToRememberedReading();
    QDialog::reject();
}

void TFormWaehrung::BackToRememberedReading()
{
    // The scope ends before moving, so the table is back in the view where rememberedRecNo_ was
    // recorded.
    wholeFile_.reset();
    // Out-of-range numbers fall back to the last record. Example: rememberedRecNo_ is still 0 if
    // FormActivate never ran, so the table goes to the bottom.
    if (rememberedRecNo_ >= 1 && rememberedRecNo_ <= table_.RecCount())
        table_.Go(rememberedRecNo_);
    else
        table_.GoBottom();
}

void TFormWaehrung::reject()
{
    // Esc and the close request take the same path as Abbrechen. BtnAbbrechenClick then calls
    // QDialog::reject directly, which avoids recursing back into this override.
    BtnAbbrechenClick();
}

} // namespace pelumo
