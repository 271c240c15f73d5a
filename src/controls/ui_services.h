#pragma once
// Every modal step of the program — message and confirmation boxes, beeps, the busy
// cursor, file dialogs, print and printer-setup dialogs and modal dialogs of our own —
// goes through this one interface. The program installs QtUiServices; tests install a
// scripted implementation that records every text and answers as the test says, so no
// test ever blocks on a modal window.

#include <QString>

class QDialog;
class QPrinter;
class QWidget;

namespace pelumo {

enum class MessageIcon { None, Information, Warning, Error, Question };
enum class MessageButtons { Ok, OkCancel, YesNo, YesNoCancel };
enum class MessageResult { Ok, Cancel, Yes, No };

struct FileDialogRequest {
    QString caption;
    QString directory;
    QString filter;          // Qt filter text, e.g. "Ablesewerte (*.dbf)"
    QString defaultSuffix;   // without the dot, e.g. "dbf"
    QString selectedFile;    // proposed file name (save dialogs)
};

class UiServices {
public:
    virtual ~UiServices() = default;

    // A modal message box. The caption defaults to the application's title when empty.
    virtual MessageResult message(QWidget* parent, const QString& text, const QString& caption,
                                  MessageIcon icon, MessageButtons buttons) = 0;
    virtual void beep() = 0;
    // The hour-glass cursor; calls nest, every busy(true) needs its busy(false).
    virtual void busy(bool on) = 0;

    // File dialogs: the chosen path, or an empty text when the user cancelled.
    virtual QString openFileName(QWidget* parent, const FileDialogRequest& request) = 0;
    virtual QString saveFileName(QWidget* parent, const FileDialogRequest& request) = 0;

    // Runs a dialog of our own modally; returns QDialog::Accepted or QDialog::Rejected.
    virtual int execDialog(QDialog* dialog) = 0;

    // The print dialog for pages minPage..maxPage (the chosen range lands in the printer)
    // and the printer-setup dialog; both return false when the user cancelled.
    virtual bool printDialog(QWidget* parent, QPrinter& printer, int minPage, int maxPage) = 0;
    virtual bool printerSetup(QWidget* parent, QPrinter& printer) = 0;
};

// The installed services; QtUiServices until something else is installed.
UiServices& Ui();
// Installs services (not owned); nullptr goes back to QtUiServices.
void SetUiServices(UiServices* services);

// Shorthands for the common boxes.
void ShowInformation(QWidget* parent, const QString& text, const QString& caption = QString());
void ShowWarning(QWidget* parent, const QString& text, const QString& caption = QString());
void ShowError(QWidget* parent, const QString& text, const QString& caption = QString());
bool ConfirmYesNo(QWidget* parent, const QString& text, const QString& caption = QString());
bool ConfirmOkCancel(QWidget* parent, const QString& text, const QString& caption = QString());

// Holds the hour-glass cursor for the lifetime of the guard.
class BusyCursor {
public:
    BusyCursor() { Ui().busy(true); }
    ~BusyCursor() { Ui().busy(false); }
    BusyCursor(const BusyCursor&) = delete;
    BusyCursor& operator=(const BusyCursor&) = delete;
};

} // namespace pelumo
