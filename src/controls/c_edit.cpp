/*
 * A numeric line edit with a filter on input. Every typed or pasted character is checked by
 * NumberKeyAccepted against the text it would produce, using the locale's decimal point and
 * decimalPlaces_. Leaving the edit parses the text into number_ and reformats it. Painting lets
 * number_ colour the text by its sign.
 */
#include "controls/c_edit.h"

#include <QApplication>
#include <QClipboard>
#include <QContextMenuEvent>
#include <QKeyEvent>
#include <QMenu>
#include <QLocale>
#include <QPalette>

#include "controls/edit_context_menu.h"
#include "controls/number_key_filter.h"
#include "controls/typing_limit.h"

namespace pelumo {

TCEdit::TCEdit(QWidget* parent) : QLineEdit(parent), NumberEditProperties(palette().color(QPalette::Text))
{
    // Dropped text would bypass the character filter, so drops are refused.
    setAcceptDrops(false);
    number_.Parse(text());
    Reformat();
}

void TCEdit::Reformat()
{
    setText(number_.Formatted());
    update();
}

void TCEdit::SetAlignment(TAlignment alignment)
{
    alignment_ = alignment;
    setAlignment(QtAlignment(alignment));
}

void TCEdit::SetDecimalPlaces(int places)
{
    // A negative count is clamped to 0.
    decimalPlaces_ = std::max(places, 0);
    Reformat();
}

void TCEdit::paintEvent(QPaintEvent* event)
{
    number_.ApplyColour(*this, text());
    QLineEdit::paintEvent(event);
}

void TCEdit::TypeCharacter(QChar c)
{
    if (isReadOnly() || !RoomToType(*this, maxLength_))
        return;
    NumberKeyInput input;
    input.text = text();
    input.caret = cursorPosition();
    if (hasSelectedText()) {
        // The check sees the text as insert() will leave it. Example: "12.34" with "34" selected,
        // typing "5", is checked against "12." with the caret at 3.
        input.text.remove(selectionStart(), selectedText().size());
        input.caret = selectionStart();
    }
    input.decimalPoint = QLocale().decimalPoint().at(0);
    input.maxDecimals = decimalPlaces_;
    if (NumberKeyAccepted(c, input))
        insert(QString(c));
}

void TCEdit::keyPressEvent(QKeyEvent* event)
{
    if (event->matches(QKeySequence::Paste)) {
        PasteFiltered();
        event->accept();
        return;
    }
    // Ctrl or Alt combinations and control characters such as Backspace go to QLineEdit, so
    // shortcuts and editing keys keep working.
    const bool control = event->modifiers() & (Qt::ControlModifier | Qt::AltModifier);
    const QString typed = control ? QString() : event->text();
    if (typed.isEmpty() || typed.at(0) < u' ') {
        QLineEdit::keyPressEvent(event);
        return;
    }
    for (const QChar c : typed)
        TypeCharacter(c);
    event->accept();
}

// Pasted text passes the same filter as typed text.
void TCEdit::PasteFiltered()
{
    // Line breaks, tabs and other control characters in pasted text are dropped.
    for (const QChar c : QApplication::clipboard()->text())
        if (c >= u' ')
            TypeCharacter(c);
}

void TCEdit::contextMenuEvent(QContextMenuEvent* event)
{
    QMenu* menu = createStandardContextMenu();
    menu->setAttribute(Qt::WA_DeleteOnClose);
    // The menu's Paste entry goes through the same filter as the keyboard shortcut.
    RerouteMenuEntry(*menu, MenuEntry::Paste, [this] { PasteFiltered(); });
    menu->popup(event->globalPos());
}

void TCEdit::focusInEvent(QFocusEvent* event)
{
    QLineEdit::focusInEvent(event);
    selectAll();
}

void TCEdit::focusOutEvent(QFocusEvent* event)
{
    // Focus lost to a popup or another window does not reformat, so opening the context menu
    // leaves a half-typed text as it is.
    if (event->reason() != Qt::PopupFocusReason && event->reason() != Qt::ActiveWindowFocusReason) {
        number_.Parse(text());
        Reformat();
    }
    QLineEdit::focusOutEvent(event);
}

} // namespace pelumo
