/*
 * The dialog for entering a new reading or correcting an existing one. The caller first calls
 * PrepareNew or PrepareCorrection. Each sets the caption, shows the preceding date and count
 * read-only, stores the supplier reading date and clears saved_. PrepareNew then starts an insert
 * through the dialog's own navigator; PrepareCorrection starts an edit. Speichern first lets the
 * date edit validate its text, then refuses a date earlier than the supplier reading, otherwise
 * posts and accepts. Abbrechen, Esc and the close request cancel the insert or edit. EntrySaved
 * reports which of the two happened.
 */
#include "bookkeeping/dialogs/neuanlage.h"

#include <QDate>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

#include "bookkeeping/core/reading_dates.h"
#include "bookkeeping/core/reading_schema.h"
#include "bookkeeping/dialogs/date_field.h"
#include "bookkeeping/dialogs/dialog_parts.h"
#include "controls/tz_edit.h"
#include "controls/tz_ez_date_edit.h"
#include "controls/tz_navigator.h"

namespace pelumo {

namespace {

namespace f = bookkeeping::field;

// Shown by Refuse when the entered date falls before the supplier reading date.
const Refusal kBeforeSupplierReading{
    QStringLiteral("Das Ablesedatum darf nicht vor der Ablesung des Versorgers liegen.\rBitte ändern Sie das Datum."),
    QString(), MessageIcon::Warning, true};

// Creates an edit bound to the named field of table, so what is typed lands in the current
// record's buffer.
TTzEdit* NewBoundEdit(QWidget* parent, const QString& name, xbase::TTzDbf& table, const char* field)
{
    auto* edit = new TTzEdit(parent);
    edit->setObjectName(name);
    edit->SetDataSource(&table);
    edit->SetDataField(QString::fromLatin1(field));
    return edit;
}

// With click focus only, Tab passes over these display fields.
QLineEdit* NewReadOnly(QWidget* parent, const QString& name)
{
    auto* edit = new QLineEdit(parent);
    edit->setObjectName(name);
    edit->setReadOnly(true);
    // ClickFocus keeps it out of the Tab chain while still letting the user click into it.
    edit->setFocusPolicy(Qt::ClickFocus);
    // Shown on the dialog's own background, so that it does not look like a field to fill.
    QPalette palette = edit->palette();
    palette.setColor(QPalette::Base, palette.color(QPalette::Window));
    edit->setPalette(palette);
    return edit;
}

} // namespace

TNeuanlage::TNeuanlage(xbase::TTzDbf& table, QWidget* parent) : QDialog(parent), table_(table)
{
    setObjectName(QStringLiteral("Neuanlage"));
    // F1 opens the help topic of the menu entry that leads here.
    setProperty("helpContext", 55);
    WithoutCloseBox(this);
    // It has the table as its data source but is never added to a layout. The Prepare methods and
    // the buttons press its insert, edit, post and cancel buttons in code.
    Navigator = new TTzNavigator(this);
    Navigator->setObjectName(QStringLiteral("TzNavigator1"));
    Navigator->SetDataSource(&table_);
    BuildLayout();
}

TNeuanlage::~TNeuanlage() = default;

void TNeuanlage::BuildLayout()
{
    auto* panel = new QWidget(this);
    EditDatumAlt = NewReadOnly(panel, QStringLiteral("EditDatumAlt"));
    SetHint(EditDatumAlt, QStringLiteral("Datum der letzten Ablesung\r(kann nicht geändert werden)"));
    EditZaehlAlt = NewReadOnly(panel, QStringLiteral("EditZaehlAlt"));
    EditDatum = new TTzEzDateEdit(panel);
    EditDatum->setObjectName(QStringLiteral("EditDatum"));
    EditDatum->SetEditMaskStyle(TTzMaskStyle::DelphiStyle);
    EditDatum->SetEditMask(FullDateMask());
    // An empty date is not accepted, and day, month and year must all be filled in.
    EditDatum->AllowBlank = false;
    EditDatum->RequiredFields = fdr_Day | fdr_Month | fdr_Year;
    EditDatum->TodayString = QStringLiteral("  .  .    ");
    EditDatum->SetDataSource(&table_);
    EditDatum->SetDataField(QString::fromLatin1(f::kDatum));
    EditZaehlstand = NewBoundEdit(panel, QStringLiteral("EditZaehlstand"), table_, f::kZaehlNeu);

    auto* grid = new QGridLayout(panel);
    grid->addWidget(NewCaption(EditDatumAlt, QStringLiteral("letzte Ablesung")), 0, 0);
    grid->addWidget(EditDatumAlt, 1, 0);
    grid->addWidget(NewCaption(EditZaehlAlt, QStringLiteral("letzter Zählerstand")), 0, 1);
    grid->addWidget(EditZaehlAlt, 1, 1);
    grid->addWidget(NewCaption(EditDatum, QStringLiteral("Datum der Ablesung")), 2, 0);
    grid->addWidget(EditDatum, 3, 0);
    grid->addWidget(NewCaption(EditZaehlstand, QStringLiteral("Zählerstand der Ablesung")), 2, 1);
    grid->addWidget(EditZaehlstand, 3, 1);

    BtnSpeichern = NewButton(this, QStringLiteral("BtnSpeichern"), QStringLiteral("&Speichern"), {});
    BtnAbbrechen = NewButton(this, QStringLiteral("BtnAbbrechen"), QStringLiteral("&Abbrechen"), {});
    connect(BtnSpeichern, &QPushButton::clicked, this, &TNeuanlage::BtnSpeichernClick);
    connect(BtnAbbrechen, &QPushButton::clicked, this, &TNeuanlage::BtnAbbrechenClick);

    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(BtnSpeichern);
    buttons->addWidget(BtnAbbrechen);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(panel);
    layout->addLayout(buttons);
    // The dialog follows its layout's size hint and cannot be resized.
    layout->setSizeConstraint(QLayout::SetFixedSize);
    // The chain starts at the date and never includes the two read-only fields.
    setTabOrder(EditDatum, EditZaehlstand);
    setTabOrder(EditZaehlstand, BtnSpeichern);
    setTabOrder(BtnSpeichern, BtnAbbrechen);
}

void TNeuanlage::ShowPreceding(const QString& date, qint32 count, const QString& supplierReadingDate)
{
    supplierReadingDate_ = supplierReadingDate;
    // Cleared on every preparation, so EntrySaved never reports a post from an earlier use of the
    // dialog.
    saved_ = false;
    EditDatumAlt->setText(date);
    EditZaehlAlt->setText(QString::number(count));
}

void TNeuanlage::PrepareNew(const QString& lastDate, qint32 lastCount, const QString& supplierReadingDate)
{
    setWindowTitle(QStringLiteral("Neue Ablesung einfügen"));
    ShowPreceding(lastDate, lastCount, supplierReadingDate);
    // The insert starts before the count is blanked, so the blanking happens in the new record's
    // buffer.
    Navigator->BtnClick(TNavigateBtn::nbInsert);
    // The cleared record's count reads 0; the user starts from an empty field.
    EditZaehlstand->SetText(QString());
}

void TNeuanlage::PrepareCorrection(const QString& previousDate, qint32 previousCount,
                                   const QString& supplierReadingDate)
{
    setWindowTitle(QStringLiteral("Ablesung Ändern"));
    ShowPreceding(previousDate, previousCount, supplierReadingDate);
    // Edit mode leaves the record's current date and count in the bound edits for correction.
    Navigator->BtnClick(TNavigateBtn::nbEdit);
}

void TNeuanlage::showEvent(QShowEvent* event)
{
    QDialog::showEvent(event);
    // Runs after the base handler each time the dialog appears, so entry always starts at the
    // date.
    EditDatum->setFocus(Qt::OtherFocusReason);
}

void TNeuanlage::BtnSpeichernClick()
{
    // As leaving the edit would: an untouched date is today, a text that is no date is
    // refused by the edit with its message.
    if (!EditDatum->CheckDate()) {
        EditDatum->setFocus(Qt::OtherFocusReason);
        return;
    }
    const QDate date = EditDatum->Date();
    // Both dates become day numbers from text. The entered date is formatted as day.month.year
    // first.
    const auto day = bookkeeping::DayNumberOf(date.toString(QStringLiteral("dd.MM.yyyy")).toStdString());
    const auto supplierDay = bookkeeping::DayNumberOf(supplierReadingDate_.toStdString());
    // The comparison is strict. For example, day 120 against a supplier day of 120 passes, while
    // day 119 is refused. If either text gives no day number, the check is skipped and the date is
    // accepted.
    if (day && supplierDay && *day < *supplierDay) {
        Refuse(this, EditDatum, kBeforeSupplierReading);
        return;
    }
    // Set before the post, so EntrySaved is already true once the record is written.
    saved_ = true;
    Navigator->BtnClick(TNavigateBtn::nbPost);
    accept();
}

void TNeuanlage::BtnAbbrechenClick()
{
    saved_ = false;
    Navigator->BtnClick(TNavigateBtn::nbCancel);
    // Calls the base reject directly so the reject override is not re-entered.
    QDialog::reject();
}

void TNeuanlage::reject()
{
    BtnAbbrechenClick();
}

} // namespace pelumo
