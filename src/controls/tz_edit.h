#pragma once
// TTzEdit: a masked edit bound to one field of the current record of a table
// (SetDataSource + SetDataField). It shows the field's display text, puts the record into
// edit state when the user starts typing (not when ReadOnly), derives a picture from date
// and numeric fields while it has the focus, and on leaving checks the picture ("Invalid
// input value..." and the old text back) and writes the field. Escape brings back the
// stored value. A field the table does not have shows nothing and is reported once.
// A text field takes only the characters its table can hold.
// Windows read-only display fields: SetReadOnly(true), SetAlignment(...).

#include <memory>
#include <string>

#include "controls/tz_custom_mask_edit.h"

namespace xbase {
class TTzDataSource;
class TTzField;
}

namespace pelumo {

class CodePageTextFilter;
class TTzEditDataLink;

class TTzEdit : public TTzCustomMaskEdit {
    Q_OBJECT
public:
    explicit TTzEdit(QWidget* parent = nullptr);
    ~TTzEdit() override;

    void SetDataSource(xbase::TTzDataSource* source);
    xbase::TTzDataSource* DataSource() const;
    void SetDataField(const QString& name);
    QString DataField() const;
    // The bound field of the open table, or nullptr.
    xbase::TTzField* Field() const;

    void SetReadOnly(bool readOnly);
    bool ReadOnly() const;
    // Whether EditMask was set by the window rather than derived from the field.
    bool EditMaskUserSet() const { return !EditMask().isEmpty(); }

    // The mask a field gets while the edit has the focus and the window set none:
    // dates "@D99/99/9999;1; " (year first: "@D9999/99/99;1; "), numbers "#" x width.
    static QString DerivedMask(const xbase::TTzField& field);

    // Data link calls: the field shows another value; write the text into the field.
    virtual void DataChange();
    virtual void UpdateData();

protected:
    void keyPressEvent(QKeyEvent* event) override;
    void UserChangedText() override;
    bool MayChangeText() override;
    void EnterEdit() override;
    void ExitAccepted() override;
    void DiscardChanges() override;
    // The text the field holds, as shown.
    QString FieldText() const;
    // Writes text into the field; false (after the message) when the field refused it.
    bool WriteField(const QString& text);
    void RestoreUserMask();
    TTzEditDataLink& Link() { return *link_; }

private:
    bool StartsEditing(const QKeyEvent& event) const;
    void ReportMissingField();

    std::unique_ptr<TTzEditDataLink> link_;
    CodePageTextFilter* textFilter_;
    bool derivedMask_ = false;
    bool missingFieldReported_ = false;
};

} // namespace pelumo
