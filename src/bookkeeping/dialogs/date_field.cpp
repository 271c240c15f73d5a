#include "bookkeeping/dialogs/date_field.h"

#include "controls/tz_custom_mask_edit.h"

namespace pelumo {

namespace {

constexpr int kDateLength = 10;

} // namespace

QString FullDateMask()
{
    return QStringLiteral("!90/90/0000;1;_");
}

// Every position may stay empty while typing; whether the text is a date is checked where
// it is used, with that dialog's own message.
TTzCustomMaskEdit* NewDateField(QWidget* parent, const QString& name)
{
    auto* edit = new TTzCustomMaskEdit(parent);
    edit->setObjectName(name);
    edit->SetEditMaskStyle(TTzMaskStyle::DelphiStyle);
    edit->SetEditMask(QStringLiteral("!99/99/9999;1;_"));
    edit->SetMaxLength(kDateLength);
    return edit;
}

QString DateFieldText(const TTzCustomMaskEdit* edit)
{
    return edit->Text();
}

void SetDateFieldText(TTzCustomMaskEdit* edit, const QString& text)
{
    edit->SetText(text);
}

} // namespace pelumo
