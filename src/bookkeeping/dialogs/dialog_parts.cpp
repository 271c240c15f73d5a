/*
 * Builds the widgets the bookkeeping dialogs share. Captions are bound to their edit as its
 * accessible name, with accelerator ampersands removed. Hints are split at a bar into tooltip and
 * status text. Refusals beep if asked, show a message, and move the focus to the field to correct.
 */
#include "bookkeeping/dialogs/dialog_parts.h"

#include <QDialog>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

namespace pelumo {

namespace {

QString WithoutAccelerator(QString caption)
{
    // A doubled ampersand is parked as \x01 so it survives removing the single ones. Example:
    // "&&Co &Save" becomes "\x01Co &Save", then "\x01Co Save", then "&Co Save".
    caption.replace(QStringLiteral("&&"), QStringLiteral("\x01"));
    caption.remove(QLatin1Char('&'));
    caption.replace(QStringLiteral("\x01"), QStringLiteral("&"));
    return caption;
}

} // namespace

void SetHint(QWidget* widget, const QString& hint)
{
    const qsizetype bar = hint.indexOf(QLatin1Char('|'));
    // Example: "Filter aus|Filter wieder abschalten" gives the tooltip "Filter aus" and the status
    // text "Filter wieder abschalten". Without a bar both parts are the whole hint.
    QString shortPart = bar < 0 ? hint : hint.left(bar);
    const QString longPart = bar < 0 ? hint : hint.mid(bar + 1);
    shortPart.replace(QLatin1Char('\r'), QLatin1Char('\n'));
    widget->setToolTip(shortPart);
    // The status bar shows one line, so line breaks become spaces and simplified collapses the
    // runs of whitespace.
    widget->setStatusTip(QString(longPart).replace(QLatin1Char('\r'), QLatin1Char(' ')).simplified());
}

QLabel* NewCaption(QWidget* edit, const QString& caption)
{
    // The label gets the edit's parent widget, so both can sit in the same layout.
    auto* label = new QLabel(edit->parentWidget());
    label->setObjectName(edit->objectName() + QStringLiteral("Caption"));
    label->setBuddy(edit);
    SetCaption(label, caption);
    return label;
}

void SetCaption(QLabel* label, const QString& caption)
{
    label->setText(caption);
    // A label without a buddy only shows its text.
    if (label->buddy() == nullptr)
        return;
    // An edit whose caption is set later (per mode) is known by its name until then.
    const QString name = WithoutAccelerator(caption);
    // An empty caption, as EditWert's has until a mode sets one, leaves the edit named by its
    // object name.
    label->buddy()->setAccessibleName(name.isEmpty() ? label->buddy()->objectName() : name);
}

QPushButton* NewButton(QWidget* parent, const QString& name, const QString& caption, const QString& hint)
{
    auto* button = new QPushButton(caption, parent);
    button->setObjectName(name);
    button->setAccessibleName(WithoutAccelerator(caption));
    // autoDefault is off, so pressing Enter in an edit does not press this button.
    button->setAutoDefault(false);
    SetHint(button, hint);
    return button;
}

QLineEdit* NewPlainEdit(QWidget* parent, const QString& name, int maxLength)
{
    auto* edit = new QLineEdit(parent);
    edit->setObjectName(name);
    edit->setMaxLength(maxLength);
    return edit;
}

void WithoutCloseBox(QDialog* dialog)
{
    dialog->setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint);
}

void Refuse(QWidget* parent, QWidget* focus, const Refusal& refusal)
{
    if (refusal.beep)
        Ui().beep();
    // The beep, if any, sounds before the modal message.
    Ui().message(parent, refusal.text, refusal.caption, refusal.icon, MessageButtons::Ok);
    if (focus != nullptr)
        focus->setFocus(Qt::OtherFocusReason);
}

} // namespace pelumo
