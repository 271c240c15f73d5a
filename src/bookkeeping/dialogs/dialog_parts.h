#pragma once
// Small pieces every bookkeeping dialog is built from: captions that are their edit's
// buddy and accessible name, hints split into tooltip and status text, buttons, and the
// refusal of an input with a message and the focus on the field to correct.

#include <QString>

#include "controls/ui_services.h"

class QDialog;
class QLabel;
class QLineEdit;
class QPushButton;
class QWidget;

namespace pelumo {

// "short|long": the short part is the tooltip ("\r" breaks its line), the long part the
// status text; a hint without a bar is both.
void SetHint(QWidget* widget, const QString& hint);

// A label named <edit>Caption, buddy of the edit, whose caption also names the edit.
QLabel* NewCaption(QWidget* edit, const QString& caption);
void SetCaption(QLabel* label, const QString& caption);

QPushButton* NewButton(QWidget* parent, const QString& name, const QString& caption, const QString& hint);
QLineEdit* NewPlainEdit(QWidget* parent, const QString& name, int maxLength);

// Dialog frame without a close box: the user leaves through the dialog's own buttons.
void WithoutCloseBox(QDialog* dialog);

struct Refusal {
    QString text;
    QString caption;
    MessageIcon icon = MessageIcon::Information;
    bool beep = false;
};
// Shows the refusal and puts the focus on the field to correct.
void Refuse(QWidget* parent, QWidget* focus, const Refusal& refusal);

} // namespace pelumo
