/*
 * Implements UiServices with Qt's modal dialogs: each call builds its dialog, runs it with exec()
 * and returns the user's choice, or an empty name or false when the dialog is cancelled. Message
 * boxes take the program's icon and button enums through BoxIcon, BoxButtons and ResultOf. Both
 * file dialogs use Qt's own dialog and are widened before they are shown.
 */
#include "controls/qt_ui_services.h"

#include <QApplication>
#include <QDialog>
#include <QFileDialog>
#include <QHeaderView>
#include <QMessageBox>
#include <QPageSetupDialog>
#include <QPrintDialog>
#include <QPrinter>
#include <QTreeView>

namespace pelumo {

namespace {

QMessageBox::Icon BoxIcon(MessageIcon icon)
{
    switch (icon) {
    case MessageIcon::Information: return QMessageBox::Information;
    case MessageIcon::Warning: return QMessageBox::Warning;
    case MessageIcon::Error: return QMessageBox::Critical;
    case MessageIcon::Question: return QMessageBox::Question;
    case MessageIcon::None: break;
    }
    return QMessageBox::NoIcon;
}

QMessageBox::StandardButtons BoxButtons(MessageButtons buttons)
{
    switch (buttons) {
    case MessageButtons::Ok: return QMessageBox::Ok;
    case MessageButtons::OkCancel: return QMessageBox::Ok | QMessageBox::Cancel;
    case MessageButtons::YesNo: return QMessageBox::Yes | QMessageBox::No;
    case MessageButtons::YesNoCancel: return QMessageBox::Yes | QMessageBox::No | QMessageBox::Cancel;
    }
    return QMessageBox::Ok;
}

// Any other code, Cancel among them, maps to Cancel.
MessageResult ResultOf(int button)
{
    switch (button) {
    case QMessageBox::Ok: return MessageResult::Ok;
    case QMessageBox::Yes: return MessageResult::Yes;
    case QMessageBox::No: return MessageResult::No;
    default: return MessageResult::Cancel;
    }
}

// The Windows texts use "\r" or "\r\n" for line breaks; Qt wants "\n".
QString PlainLines(QString text)
{
    // The pair is replaced first; otherwise "\r\n" would become two line breaks.
    text.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
    text.replace(QLatin1Char('\r'), QLatin1Char('\n'));
    return text;
}

// GiveTheColumnsRoom reaches into the dialog's Qt widgets, which only Qt's own dialog has.
QFileDialog::Options DialogOptions()
{
    return QFileDialog::DontUseNativeDialog;
}

// Qt's own file dialog opens too narrow and cuts its size, type and date columns short.
void GiveTheColumnsRoom(QFileDialog& dialog)
{
    // expandedTo keeps the larger size in each direction, so the dialog is at least 800 by 480.
    // The name column stretches, and size, type and date fit their contents.
    dialog.resize(dialog.sizeHint().expandedTo(QSize(800, 480)));
    if (auto* details = dialog.findChild<QTreeView*>()) {
        QHeaderView* header = details->header();
        header->setSectionResizeMode(QHeaderView::ResizeToContents);
        header->setSectionResizeMode(0, QHeaderView::Stretch);
    }
}

} // namespace

MessageResult QtUiServices::message(QWidget* parent, const QString& text, const QString& caption,
                                    MessageIcon icon, MessageButtons buttons)
{
    const QString title = caption.isEmpty() ? QApplication::applicationDisplayName() : caption;
    QMessageBox box(BoxIcon(icon), title, PlainLines(text), BoxButtons(buttons), parent);
    return ResultOf(box.exec());
}

void QtUiServices::beep() { QApplication::beep(); }

void QtUiServices::busy(bool on)
{
    // Qt stacks override cursors, so every busy(true) needs its own busy(false).
    if (on)
        QApplication::setOverrideCursor(Qt::WaitCursor);
    else
        QApplication::restoreOverrideCursor();
}

QString QtUiServices::openFileName(QWidget* parent, const FileDialogRequest& request)
{
    QFileDialog dialog(parent, request.caption, request.directory, request.filter);
    // ReadOnly keeps the dialog from renaming or deleting files; ExistingFile accepts only a file
    // that exists.
    dialog.setOptions(DialogOptions() | QFileDialog::ReadOnly);
    dialog.setFileMode(QFileDialog::ExistingFile);
    dialog.setAcceptMode(QFileDialog::AcceptOpen);
    dialog.setDefaultSuffix(request.defaultSuffix);
    GiveTheColumnsRoom(dialog);
    // Cancelling, or a dialog with no selected file, gives an empty string.
    if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty())
        return {};
    return dialog.selectedFiles().constFirst();
}

QString QtUiServices::saveFileName(QWidget* parent, const FileDialogRequest& request)
{
    QFileDialog dialog(parent, request.caption, request.directory, request.filter);
    dialog.setOptions(DialogOptions());
    dialog.setFileMode(QFileDialog::AnyFile);
    dialog.setAcceptMode(QFileDialog::AcceptSave);
    dialog.setDefaultSuffix(request.defaultSuffix);
    // A suggested name is preselected. The default suffix is added when the user types a name
    // without one.
    if (!request.selectedFile.isEmpty())
        dialog.selectFile(request.selectedFile);
    GiveTheColumnsRoom(dialog);
    if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty())
        return {};
    return dialog.selectedFiles().constFirst();
}

int QtUiServices::execDialog(QDialog* dialog) { return dialog->exec(); }

bool QtUiServices::printDialog(QWidget* parent, QPrinter& printer, int minPage, int maxPage)
{
    QPrintDialog dialog(&printer, parent);
    // The range offered and the range preselected both run from minPage to maxPage.
    dialog.setMinMax(minPage, maxPage);
    dialog.setFromTo(minPage, maxPage);
    dialog.setOptions(QAbstractPrintDialog::PrintPageRange | QAbstractPrintDialog::PrintToFile
                      | QAbstractPrintDialog::PrintShowPageSize);
    // The chosen settings are left in printer; the result only says whether to print.
    return dialog.exec() == QDialog::Accepted;
}

bool QtUiServices::printerSetup(QWidget* parent, QPrinter& printer)
{
    QPageSetupDialog dialog(&printer, parent);
    return dialog.exec() == QDialog::Accepted;
}

} // namespace pelumo
