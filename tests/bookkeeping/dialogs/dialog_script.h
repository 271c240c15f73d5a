#pragma once
// Scripting a modal dialog of our own: the steps a user takes in it, run when the program
// shows it, and typing into its edits as a user does.

#include <QDialog>
#include <QLineEdit>
#include <QTest>

#include <functional>

#include <gtest/gtest.h>

#include "controls/tz_custom_mask_edit.h"
#include "support/scripted_ui_services.h"

namespace testsupport {

// Runs the next dialog shown with steps and answers with the dialog's result.
template <typename Dialog>
void WhenDialogShown(ScriptedUiServices& ui, std::function<void(Dialog&)> steps)
{
    ui.dialogAnswers.push_back([steps](QDialog* dialog) {
        auto* typed = dynamic_cast<Dialog*>(dialog);
        EXPECT_NE(typed, nullptr) << dialog->objectName().toStdString();
        if (typed == nullptr)
            return int(QDialog::Rejected);
        dialog->setResult(QDialog::Rejected);
        dialog->show();
        steps(*typed);
        const int result = dialog->result();
        dialog->hide();
        return result;
    });
}

// The old text removed first, then typed key by key.
inline void TypeInto(QLineEdit* edit, const QString& text)
{
    edit->setFocus();
    edit->selectAll();
    QTest::keyClick(edit, Qt::Key_Delete);
    edit->home(false);
    QTest::keyClicks(edit, text);
}

// Into a masked date only the digits go, the caret skipping the mask's separators.
inline void TypeDateInto(QLineEdit* edit, const QString& date)
{
    const auto* masked = qobject_cast<pelumo::TTzCustomMaskEdit*>(edit);
    TypeInto(edit, masked != nullptr && masked->IsMasked() ? QString(date).remove(QLatin1Char('.')) : date);
}

} // namespace testsupport
