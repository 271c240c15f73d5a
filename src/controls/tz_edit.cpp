/*
 * Binds a masked edit to one field of a table through a TTzEditDataLink. DataChange pulls the
 * field's display text into the edit, sets the length limit and turns the code-page filter on only
 * for character fields. A key that would change the text first asks the link to put the record
 * into edit state, and the key is dropped when that fails. While the edit has focus, date and
 * numeric fields without a window mask get a derived picture. ExitAccepted removes that picture
 * and asks the link to write, which reaches WriteField through UpdateData.
 */
#include "controls/tz_edit.h"

#include <QKeyEvent>
#include <QLocale>

#include "controls/code_page_text_filter.h"
#include "controls/field_entry_text.h"
#include "controls/tz_edit_data_link.h"
#include "controls/ui_services.h"
#include "xbase/base/dates.h"
#include "xbase/component/tz_data_source.h"
#include "xbase/component/tz_field.h"
#include "xbase/component/tz_odbf.h"

namespace pelumo {

namespace {

// Both 'N' and 'F' fields count as numbers and get a '#' picture in DerivedMask.
bool IsNumeric(const xbase::TTzField& field)
{
    return field.FieldType() == 'N' || field.FieldType() == 'F';
}

// A date shows as the date text of the engine's form, longer than its stored 8 digits
// when the years have four digits.
int ShownWidth(const xbase::TTzField& field)
{
    // For example, a display width of 8 against an empty date text of 10 characters gives 10.
    if (field.FieldType() == 'D')
        return std::max(field.DisplayWidth(), static_cast<int>(xbase::EmptyDateText().size()));
    return field.DisplayWidth();
}

} // namespace

// The link keeps a reference to this edit. The filter starts inactive until DataChange finds a
// character field.
TTzEdit::TTzEdit(QWidget* parent)
    : TTzCustomMaskEdit(parent), link_(std::make_unique<TTzEditDataLink>(*this)),
      textFilter_(CodePageTextFilter::InstallOn(*this))
{
    textFilter_->SetActive(false);
}

TTzEdit::~TTzEdit() = default;

void TTzEdit::SetDataSource(xbase::TTzDataSource* source)
{
    link_->SetDataSource(source);
    DataChange();
}

xbase::TTzDataSource* TTzEdit::DataSource() const { return link_->DataSource(); }

void TTzEdit::SetDataField(const QString& name)
{
    link_->SetDataField(name.toStdString());
    // A new field name may be reported once more if the table lacks it.
    missingFieldReported_ = false;
    DataChange();
}

QString TTzEdit::DataField() const { return QString::fromStdString(link_->DataField()); }

xbase::TTzField* TTzEdit::Field() const { return link_->Field(); }

void TTzEdit::SetReadOnly(bool readOnly)
{
    // The flag on the link makes Edit() refuse, so keys cannot start an edit; the widget flag
    // blocks typing as well.
    link_->ReadOnly = readOnly;
    setReadOnly(readOnly);
}

bool TTzEdit::ReadOnly() const { return link_->ReadOnly; }

QString TTzEdit::DerivedMask(const xbase::TTzField& field)
{
    if (field.FieldType() == 'D') {
        // For example, with four-digit years and a mask not starting with 'y', the result is
        // "@D99/99/9999;1; ".
        const QString year = xbase::Century() ? QStringLiteral("9999") : QStringLiteral("99");
        const bool yearFirst = QString::fromStdString(xbase::DisplayMask()).startsWith(u'y');
        if (yearFirst)
            return QStringLiteral("@D") + year + QStringLiteral("/99/99;1; ");
        return QStringLiteral("@D99/99/") + year + QStringLiteral(";1; ");
    }
    if (IsNumeric(field))
        return QString(field.Length(), u'#') + QStringLiteral(";1; ");
    // Other field types get no picture, so EnterEdit leaves the mask alone.
    return {};
}

QString TTzEdit::FieldText() const
{
    const xbase::TTzField* field = Field();
    return field ? QString::fromStdString(field->DisplayText()) : QString();
}

void TTzEdit::ReportMissingField()
{
    // No report is made for an empty field name, a missing source or an inactive table, or after
    // the first report.
    if (missingFieldReported_ || link_->DataField().empty() || DataSource() == nullptr ||
        !DataSource()->DataSet().Active())
        return;
    missingFieldReported_ = true;
    // Only a TTzODbf source gives a file name; otherwise the message names an empty file.
    const auto* table = dynamic_cast<const xbase::TTzODbf*>(DataSource());
    const QString file = table ? QString::fromStdString(table->OpenFileName()) : QString();
    ShowError(this, QStringLiteral("Feld '%1' existiert nicht in '%2'").arg(DataField(), file));
}

void TTzEdit::DataChange()
{
    const xbase::TTzField* field = Field();
    textFilter_->SetActive(field != nullptr && field->FieldType() == 'C');
    if (field != nullptr) {
        SetMaxLength(ShownWidth(*field));
        SetText(FieldText());
    } else {
        // Without a field the edit is emptied and limited to length 0.
        SetMaxLength(0);
        SetText(QString());
        ReportMissingField();
    }
    // This runs after the new text is set, so that text becomes the baseline for the next edit.
    RememberTextBeforeEditing();
}

bool TTzEdit::WriteField(const QString& text)
{
    xbase::TTzField* field = Field();
    if (field == nullptr)
        return false;
    const std::optional<QString> entry = FieldEntryText(*field, text);
    if (!entry) {
        // A text that is no number never changes the stored value.
        Ui().beep();
        // DataChange shows the stored value again in place of the refused text.
        DataChange();
        return false;
    }
    std::string message;
    if (field->SetText(entry->toStdString(), message))
        return true;
    // The field may refuse without a message; the stored value is then shown again with no box.
    if (!message.empty())
        ShowError(this, QString::fromStdString(message));
    DataChange();
    return false;
}

void TTzEdit::UpdateData() { WriteField(Text()); }

bool TTzEdit::StartsEditing(const QKeyEvent& event) const
{
    const int key = event.key();
    if (key == Qt::Key_Delete || key == Qt::Key_Backspace)
        return true;
    if (key == Qt::Key_Insert && event.modifiers() == Qt::ShiftModifier)
        return true;
    if (event.matches(QKeySequence::Paste) || event.matches(QKeySequence::Cut))
        return true;
    const QString text = event.text();
    const bool control = event.modifiers() & (Qt::ControlModifier | Qt::AltModifier);
    // For example, 'a' starts editing, while Ctrl+C (control held) and Tab (text below a space) do
    // not.
    return !control && !text.isEmpty() && text.at(0) >= u' ';
}

void TTzEdit::keyPressEvent(QKeyEvent* event)
{
    if (event->key() == Qt::Key_Escape && Field() != nullptr) {
        SetText(FieldText());
        link_->SetModified(false);
        selectAll();
        event->accept();
        return;
    }
    // With a source bound, a text-changing key is swallowed when the link cannot enter edit state,
    // so the shown value stays unchanged.
    if (DataSource() != nullptr && StartsEditing(*event) && !link_->Edit()) {
        event->accept();
        return;
    }
    TTzCustomMaskEdit::keyPressEvent(event);
}

void TTzEdit::UserChangedText() { link_->SetModified(true); }

bool TTzEdit::MayChangeText()
{
    // An edit with no source is limited only by the base class.
    return TTzCustomMaskEdit::MayChangeText() && (DataSource() == nullptr || link_->Edit());
}

void TTzEdit::EnterEdit()
{
    const xbase::TTzField* field = Field();
    // A mask set by the window always wins over a derived one.
    if (field == nullptr || !EditMask().isEmpty())
        return;
    const QString mask = DerivedMask(*field);
    if (mask.isEmpty())
        return;
    ApplyPicture(mask, TTzMaskStyle::dBaseStyle);
    derivedMask_ = true;
}

void TTzEdit::RestoreUserMask()
{
    if (!derivedMask_)
        return;
    derivedMask_ = false;
    // The window's mask and style are applied again, even when that mask is empty.
    ApplyPicture(EditMask(), EditMaskStyle());
}

void TTzEdit::ExitAccepted()
{
    RestoreUserMask();
    // The link writes only if the user changed the text.
    link_->UpdateRecord();
}

void TTzEdit::DiscardChanges()
{
    RestoreUserMask();
    link_->SetModified(false);
    // With no field there is no stored value to show, so the base class restores its own
    // remembered text.
    if (Field() != nullptr)
        SetText(FieldText());
    else
        TTzCustomMaskEdit::DiscardChanges();
}

} // namespace pelumo
