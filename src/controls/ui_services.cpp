/*
 * Ui() returns the installed services when there are any, and otherwise a QtUiServices held as a
 * function-local static. Every shorthand box goes through Box, and so through whatever Ui()
 * currently returns, with a fixed icon and fixed buttons.
 */
#include "controls/ui_services.h"

#include "controls/qt_ui_services.h"

namespace pelumo {

namespace {

// Not owned; SetUiServices(nullptr) makes Ui() fall back to the Qt services.
UiServices* installed = nullptr;

MessageResult Box(QWidget* parent, const QString& text, const QString& caption, MessageIcon icon,
                  MessageButtons buttons)
{
    return Ui().message(parent, text, caption, icon, buttons);
}

} // namespace

UiServices& Ui()
{
    // This object is built on the first call to Ui(), even when other services are installed.
    static QtUiServices qtServices;
    return installed != nullptr ? *installed : qtServices;
}

void SetUiServices(UiServices* services) { installed = services; }

void ShowInformation(QWidget* parent, const QString& text, const QString& caption)
{
    Box(parent, text, caption, MessageIcon::Information, MessageButtons::Ok);
}

void ShowWarning(QWidget* parent, const QString& text, const QString& caption)
{
    Box(parent, text, caption, MessageIcon::Warning, MessageButtons::Ok);
}

void ShowError(QWidget* parent, const QString& text, const QString& caption)
{
    Box(parent, text, caption, MessageIcon::Error, MessageButtons::Ok);
}

bool ConfirmYesNo(QWidget* parent, const QString& text, const QString& caption)
{
    // Only Yes gives true; No or any other result gives false.
    return Box(parent, text, caption, MessageIcon::Question, MessageButtons::YesNo) == MessageResult::Yes;
}

bool ConfirmOkCancel(QWidget* parent, const QString& text, const QString& caption)
{
    // Only Ok gives true.
    return Box(parent, text, caption, MessageIcon::Question, MessageButtons::OkCancel) == MessageResult::Ok;
}

} // namespace pelumo
