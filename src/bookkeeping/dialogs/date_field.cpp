/*
 * Creates and reads the date edits of the dialogs: day-month-year order, German messages, day and
 * month required, with checking that puts the focus back on a refused date, and text access that
 * marks a filled text as unmodified.
 */
#include "bookkeeping/dialogs/date_field.h"

#include "controls/ez_date_edit.h"

namespace pelumo {

QString FullDateMask()
{
    return QStringLiteral("!90/90/0000;1;_");
}

TEzDateEdit* NewDateField(QWidget* parent, const QString& name)
{
    auto* edit = new TEzDateEdit(parent);
    edit->setObjectName(name);
    edit->SetDateOrder(TEzDateOrder::fdo_DMY);
    // The program speaks German; a mistyped date must not answer in English.
    edit->SetDateMessages(EzDateMessages::German());
    edit->RequiredFields = fdr_Day | fdr_Month;
    return edit;
}

bool DateFieldChecked(TEzDateEdit* edit)
{
    if (edit->CheckDate())
        return true;
    // After the edit's message the focus returns to it so the user corrects the date in place.
    edit->setFocus(Qt::OtherFocusReason);
    return false;
}

QString DateFieldText(const TEzDateEdit* edit)
{
    return edit->text();
}

void SetDateFieldText(TEzDateEdit* edit, const QString& text)
{
    edit->setText(text);
    // The modified flag is cleared, so text filled in by the program does not count as typed.
    edit->setModified(false);
}

} // namespace pelumo
