/*
 * The change dialog, shared by the supplier data and the four tariff changes. FormActivate resets
 * the fields and sets cancelled_, then ShowMode relabels and shows or hides the rows for the mode.
 * Saving runs in order: date check, count and value check, then either the confirmed supplier move
 * or the place lookup with its count bound, then the core write and accept. Berechnen fills the
 * count proposed for the place. The table is written only through CorrectSupplierReading and
 * RecordTariffChange. cancelled_ turns false only on a successful save.
 */
#include "bookkeeping/dialogs/form_aenderungen.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

#include "bookkeeping/core/field_fit.h"
#include "bookkeeping/core/reading_dates.h"
#include "bookkeeping/core/reading_schema.h"
#include "bookkeeping/dialogs/date_field.h"
#include "bookkeeping/dialogs/dialog_parts.h"
#include "bookkeeping/dialogs/number_input.h"
#include "controls/ez_date_edit.h"

namespace pelumo {

namespace {

using bookkeeping::ChangeDateKind;
using bookkeeping::ChangeMode;

// EditZStand takes at most 8 characters.
constexpr int kCountLength = 8;
// A right-aligned field width that pads an estimated count with spaces.
constexpr int kEstimateWidth = 5;

const Refusal kBeforeSupplierReading{
    QStringLiteral("Das eingegebene Datum liegt VOR der Versorger-Ablesung.\rBitte korrigiern Sie das Datum."),
    QStringLiteral("Falsche Eingabe"), MessageIcon::Warning, false};
const Refusal kWrongValue{QStringLiteral("Es wurde ein falscher oder kein Wert eingegeben!"),
                          QStringLiteral("Fehler"), MessageIcon::Information, false};
// The date edit refuses what is no date; an empty one it lets pass.
const Refusal kWrongDate{QStringLiteral("Es wurde ein falsches oder kein Datum eingegeben!"),
                         QStringLiteral("Fehler"), MessageIcon::Information, false};
const Refusal kCountTooSmall{
    QStringLiteral("Der Zählerstand muß größer sein als bei der vorhergehenden Ablesung!\r"
                   "Bitte lassen Sie mit dem Berechnenschalter den Zählerstand ermitteln!"),
    QStringLiteral("Fehler"), MessageIcon::Information, false};
const QString kEstimateMessage = QStringLiteral(
    "Das eingegebene Datum liegt nach der letzten Ablesung.\r"
    "Der Ablesewert ist aufgrund des Durchschnittwertes geschätzt.\r"
    "               Bitte korrigiern Sie den Ablesewert!");

// SupplierData falls back to the count field. CheckedValues looks up this name only for the other
// modes.
const char* ChangedFieldName(ChangeMode mode)
{
    switch (mode) {
    case ChangeMode::BasePrice: return bookkeeping::field::kGrundpreis;
    case ChangeMode::PricePerUnit: return bookkeeping::field::kPreisKwh;
    case ChangeMode::Instalment: return bookkeeping::field::kAbschlag;
    case ChangeMode::TaxRate: return bookkeeping::field::kMWSt;
    case ChangeMode::SupplierData: break;
    }
    return bookkeeping::field::kZaehlNeu;
}

// Example: 1 gives "1 späteren Ablesung"; 3 gives "3 späteren Ablesungen".
QString LaterReadingsQuestion(int count)
{
    const QString readings = count == 1 ? QStringLiteral("1 späteren Ablesung")
                                        : QStringLiteral("%1 späteren Ablesungen").arg(count);
    return QStringLiteral("Das neue Datum liegt hinter %1.\r"
                          "Die früheste Ablesung wird dann zur Versorger-Ablesung.\r"
                          "Trotzdem speichern?")
        .arg(readings);
}

} // namespace

TFormAenderungen::TFormAenderungen(xbase::TTzODbf& table, QWidget* parent) : QDialog(parent), table_(table)
{
    setObjectName(QStringLiteral("FormAenderungen"));
    // F1 opens the help topic of the menu entry that leads here.
    setProperty("helpContext", 51);
    setWindowTitle(QStringLiteral("Änderungen"));
    WithoutCloseBox(this);
    BuildLayout();
}

void TFormAenderungen::BuildLayout()
{
    Panel = new QWidget(this);
    Panel->setObjectName(QStringLiteral("Panel1"));
    Label1 = new QLabel(Panel);
    Label1->setObjectName(QStringLiteral("Label1"));
    Label1->setAlignment(Qt::AlignCenter);
    Label1->setStyleSheet(QStringLiteral("color: blue; font-weight: bold;"));

    EditDatum = NewDateField(Panel, QStringLiteral("EditDatum"));
    SetHint(EditDatum, QStringLiteral("Datum ab der die Änderung gültig ist"));
    EditZStand = NewPlainEdit(Panel, QStringLiteral("EditZStand"), kCountLength);
    SetHint(EditZStand, QStringLiteral("Zählerstand ab der die Änderung gültig ist"));
    BtnZStand = NewButton(Panel, QStringLiteral("BtnZStand"), QStringLiteral("Berechnen"),
                          QStringLiteral("Ablesewert aus vorhandenen Werten ermitteln"));
    // The accessible name is the full hint rather than the caption "Berechnen".
    BtnZStand->setAccessibleName(QStringLiteral("Ablesewert aus vorhandenen Werten ermitteln"));
    // The value edit takes at most 12 characters.
    EditWert = NewPlainEdit(Panel, QStringLiteral("EditWert"), 12);
    EditDatumCaption = NewCaption(EditDatum, QStringLiteral("Datum bei Änderung"));
    EditZStandCaption = NewCaption(EditZStand, QStringLiteral("Zählerstand bei Änderung"));
    // The caption starts empty; ShowMode sets it for each tariff mode.
    EditWertCaption = NewCaption(EditWert, QString());
    Label2 = new QLabel(QStringLiteral("Diese Werte nur ändern, falls sie fehlerhaft sind!"), Panel);
    Label2->setObjectName(QStringLiteral("Label2"));
    Label2->setStyleSheet(QStringLiteral("color: red;"));
    Label2->setAlignment(Qt::AlignCenter);

    auto* grid = new QGridLayout(Panel);
    grid->addWidget(Label1, 0, 0, 1, 3);
    grid->addWidget(EditDatumCaption, 1, 0);
    grid->addWidget(EditDatum, 1, 1);
    grid->addWidget(EditZStandCaption, 2, 0);
    grid->addWidget(EditZStand, 2, 1);
    grid->addWidget(BtnZStand, 2, 2);
    grid->addWidget(EditWertCaption, 3, 0);
    grid->addWidget(EditWert, 3, 1);
    grid->addWidget(Label2, 4, 0, 1, 3);

    BtnSpeichern = NewButton(this, QStringLiteral("BtnSpeichern"), QStringLiteral("&Speichern"),
                             QStringLiteral("Änderungen speichern und zurück"));
    BtnAbbrechen = NewButton(this, QStringLiteral("BtnAbbrechen"), QStringLiteral("&Abbrechen"),
                             QStringLiteral("Änderungen NICHT speichern und zurück"));
    connect(BtnZStand, &QPushButton::clicked, this, &TFormAenderungen::EditZStandErmitteln);
    connect(BtnSpeichern, &QPushButton::clicked, this, &TFormAenderungen::BtnSpeichernClick);
    connect(BtnAbbrechen, &QPushButton::clicked, this, &TFormAenderungen::BtnAbbrechenClick);

    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(BtnSpeichern);
    buttons->addWidget(BtnAbbrechen);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(Panel);
    layout->addLayout(buttons);
    // SetFixedSize makes the dialog follow its size hint, so rows hidden for a mode also shrink
    // the dialog.
    layout->setSizeConstraint(QLayout::SetFixedSize);
    setTabOrder(EditDatum, EditZStand);
    setTabOrder(EditZStand, BtnZStand);
    setTabOrder(BtnZStand, EditWert);
    setTabOrder(EditWert, BtnSpeichern);
    setTabOrder(BtnSpeichern, BtnAbbrechen);
}

void TFormAenderungen::FormActivate(ChangeMode mode, const QString& unitText, const QString& supplierReadingDate)
{
    mode_ = mode;
    unitText_ = unitText;
    supplierReadingDate_ = supplierReadingDate;
    // Any way out other than a successful save leaves the dialog reporting cancelled.
    cancelled_ = true;
    SetDateFieldText(EditDatum, QString());
    EditZStand->clear();
    EditWert->clear();
    // The captions are reset here because SupplierData replaces both of them in ShowMode.
    SetCaption(EditDatumCaption, QStringLiteral("Datum bei Änderung"));
    SetCaption(EditZStandCaption, QStringLiteral("Zählerstand bei Änderung"));
    ShowMode();
}

void TFormAenderungen::ShowMode()
{
    const auto ends = bookkeeping::ReadFileEnds(table_);
    // Determination needs a reading after the supplier reading's date to go by.
    BtnZStand->setVisible(QString::fromStdString(ends.lastDate) != supplierReadingDate_);
    EditWert->setVisible(true);
    EditWertCaption->setVisible(true);
    Label2->setVisible(false);

    switch (mode_) {
    case ChangeMode::SupplierData: {
        Label1->setText(QStringLiteral("Daten der Versorger-Ablesung"));
        SetCaption(EditDatumCaption, QStringLiteral("Datum der Ablesung"));
        SetDateFieldText(EditDatum, supplierReadingDate_);
        SetCaption(EditZStandCaption, QStringLiteral("Zählerstand bei Ablesung"));
        EditZStand->setText(QString::number(ends.firstCount));
        // Supplier mode hides the value row and the Berechnen button and shows the red warning.
        EditWert->setVisible(false);
        EditWertCaption->setVisible(false);
        Label2->setVisible(true);
        BtnZStand->setVisible(false);
        break;
    }
    case ChangeMode::BasePrice:
        Label1->setText(QStringLiteral("Daten für Grundpreis"));
        SetCaption(EditWertCaption, QStringLiteral("Grundpreis pro Jahr"));
        break;
    case ChangeMode::PricePerUnit:
        Label1->setText(QStringLiteral("Daten für ") + unitText_);
        SetCaption(EditWertCaption, QStringLiteral("Preis pro ") + unitText_);
        break;
    case ChangeMode::Instalment:
        Label1->setText(QStringLiteral("Daten für Abschlag"));
        SetCaption(EditWertCaption, QStringLiteral("Abschlag pro Monat"));
        break;
    case ChangeMode::TaxRate:
        Label1->setText(QStringLiteral("Daten für MWSt"));
        SetCaption(EditWertCaption, QStringLiteral("MWSt"));
        break;
    }
}

void TFormAenderungen::showEvent(QShowEvent* event)
{
    QDialog::showEvent(event);
    // Each time the dialog opens, the focus starts on the date.
    EditDatum->setFocus(Qt::OtherFocusReason);
}

std::string TFormAenderungen::DateText() const
{
    return DateFieldText(EditDatum).toStdString();
}

std::optional<bookkeeping::ChangeDatePlace> TFormAenderungen::UsablePlace()
{
    // DateFieldChecked runs first so that a typed date not yet left is also parsed. An empty date
    // passes it and is refused below as NoDate.
    if (!DateFieldChecked(EditDatum))
        return std::nullopt;
    const auto place = bookkeeping::LocateChangeDate(table_, DateText(), supplierReadingDate_.toStdString());
    if (place.kind == ChangeDateKind::NoDate) {
        Refuse(this, EditDatum, kWrongDate);
        return std::nullopt;
    }
    if (place.kind == ChangeDateKind::BeforeSupplierReading) {
        Refuse(this, EditDatum, kBeforeSupplierReading);
        return std::nullopt;
    }
    return place;
}

void TFormAenderungen::EditZStandErmitteln()
{
    if (mode_ == ChangeMode::SupplierData)
        return;
    BusyCursor busy;
    const auto place = UsablePlace();
    if (!place)
        return;
    if (place->kind == ChangeDateKind::AfterLastReading) {
        Ui().message(this, kEstimateMessage, QStringLiteral("Eingabe Korregieren"), MessageIcon::Warning,
                     MessageButtons::Ok);
        // For a date after the last reading the proposed count is an estimate. The user is warned,
        // the count is padded to the estimate width, e.g. 123 becomes "  123", and the focus goes
        // to it for correction.
        EditZStand->setText(QStringLiteral("%1").arg(place->proposedCount, kEstimateWidth));
        EditZStand->setFocus(Qt::OtherFocusReason);
        return;
    }
    EditZStand->setText(QString::number(place->proposedCount));
}

bool TFormAenderungen::CheckedValues(std::int32_t& count, double& value)
{
    // Count and value are both checked before refusing, so the focus lands on the count when it is
    // wrong and otherwise on the value.
    const auto typedCount = ParseWholeNumber(EditZStand->text());
    const bool countOk = typedCount && bookkeeping::FitsField(table_, bookkeeping::field::kZaehlNeu, *typedCount);
    bool valueOk = true;
    if (mode_ != ChangeMode::SupplierData) {
        std::optional<double> typed = ParseNumber(EditWert->text());
        if (mode_ == ChangeMode::TaxRate) {
            // The tax rate must parse as a whole number; this result replaces the general number
            // parse.
            const auto whole = ParseWholeNumber(EditWert->text());
            typed = whole ? std::optional<double>(*whole) : std::nullopt;
        }
        // The value must fit the table field that the mode changes.
        valueOk = typed && bookkeeping::FitsField(table_, ChangedFieldName(mode_), *typed);
        if (valueOk)
            value = *typed;
    }
    if (!countOk || !valueOk) {
        Refuse(this, countOk ? EditWert : EditZStand, kWrongValue);
        return false;
    }
    count = *typedCount;
    return true;
}

// Moving the supplier reading behind later readings makes the earliest of them the
// supplier reading at the next recalculation; the user decides.
bool TFormAenderungen::ConfirmedSupplierMove()
{
    // Example: when two later readings are dated before the new date, the question speaks of "2
    // späteren Ablesungen". With none, the move is saved without asking.
    const int later = bookkeeping::ReadingsBefore(table_, DateText());
    if (later == 0)
        return true;
    if (ConfirmYesNo(this, LaterReadingsQuestion(later), QStringLiteral("Bestätigen")))
        return true;
    EditDatum->setFocus(Qt::OtherFocusReason);
    return false;
}

void TFormAenderungen::BtnSpeichernClick()
{
    if (!DateFieldChecked(EditDatum))
        return;
    // An empty date passes the edit's own check, so the date is parsed again here and refused when
    // it gives no day number.
    if (!bookkeeping::DayNumberOf(DateText())) {
        Refuse(this, EditDatum, kWrongDate);
        return;
    }
    std::int32_t count = 0;
    double value = 0;
    if (!CheckedValues(count, value))
        return;
    // Supplier mode needs no place lookup and no count bound.
    if (mode_ == ChangeMode::SupplierData) {
        if (!ConfirmedSupplierMove())
            return;
        SaveSupplierData(count);
    } else if (!SaveTariffChange(count, value)) {
        return;
    }
    cancelled_ = false;
    accept();
}

void TFormAenderungen::SaveSupplierData(std::int32_t count)
{
    BusyCursor busy;
    bookkeeping::CorrectSupplierReading(table_, DateText(), count);
}

bool TFormAenderungen::SaveTariffChange(std::int32_t count, double value)
{
    const auto place = UsablePlace();
    if (!place)
        return false;
    // The count may not be below the lower bound LocateChangeDate found for the date; the refusal
    // puts the focus on the date field.
    if (count < place->lowerBound) {
        Refuse(this, EditDatum, kCountTooSmall);
        return false;
    }
    BusyCursor busy;
    bookkeeping::TariffChange change;
    change.mode = mode_;
    change.dateText = DateText();
    change.count = count;
    change.newValue = value;
    change.unitText = unitText_.toStdString();
    // Supplier mode never reaches here, so RecordTariffChange always gets a tariff mode and a
    // usable place.
    bookkeeping::RecordTariffChange(table_, change, *place);
    return true;
}

void TFormAenderungen::BtnAbbrechenClick()
{
    cancelled_ = true;
    QDialog::reject();
}

void TFormAenderungen::reject()
{
    // Escape and other rejects go through BtnAbbrechenClick, so they set cancelled_ the same way
    // the cancel button does.
    BtnAbbrechenClick();
}

} // namespace pelumo
