/*
 * Declares the Qt-backed UiServices, through which the program reaches message boxes, beeps, the
 * busy cursor, file choice and print dialogs without building them itself.
 */
#pragma once
// The real modal steps: QMessageBox, QFileDialog, QPrintDialog, QPageSetupDialog.

#include "controls/ui_services.h"

namespace pelumo {

// Each dialog method blocks until its dialog closes.
class QtUiServices : public UiServices {
public:
    MessageResult message(QWidget* parent, const QString& text, const QString& caption,
                          MessageIcon icon, MessageButtons buttons) override;
    void beep() override;
    void busy(bool on) override;
    QString openFileName(QWidget* parent, const FileDialogRequest& request) override;
    QString saveFileName(QWidget* parent, const FileDialogRequest& request) override;
    int execDialog(QDialog* dialog) override;
    bool printDialog(QWidget* parent, QPrinter& printer, int minPage, int maxPage) override;
    bool printerSetup(QWidget* parent, QPrinter& printer) override;
};

} // namespace pelumo
