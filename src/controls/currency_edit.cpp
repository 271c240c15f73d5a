/*
 * Keeps the number of a TCurrencyEdit in number_ and rewrites the edit's text from it with
 * Reformat. Construction, data changes and checked focus loss parse the current text into number_
 * and write it back plainly before Reformat runs. Typed characters and Backspace work on the text
 * without the selection and without group separators, then pass the result to ReplaceUserText.
 */
#include "controls/currency_edit.h"

#include <QKeyEvent>
#include <QLocale>
#include <QPalette>

#include "controls/number_key_filter.h"
#include "controls/number_pattern.h"
#include "controls/tz_edit_data_link.h"
#include "xbase/component/tz_data_source.h"

namespace pelumo {

TCurrencyEdit::TCurrencyEdit(QWidget* parent)
    : TTzEdit(parent), NumberEditProperties(palette().color(QPalette::Text))
{
    // Drops are refused; text is not taken in by dragging.
    setAcceptDrops(false);
    // The constructor's text is parsed first, so number_ starts from it.
    ParseToPlain();
    Reformat();
}

void TCurrencyEdit::Reformat()
{
    setText(HasNoRecord() ? QString() : number_.Formatted());
    update();
}

bool TCurrencyEdit::HasNoRecord() const
{
    // A bound edit whose table is closed has no number to show: not a zero, and not the
    // number of the file that was open before.
    return DataSource() != nullptr && (Field() == nullptr || !DataSource()->DataSet().Active());
}

void TCurrencyEdit::ParseToPlain()
{
    number_.Parse(text());
    setText(PlainNumberText(number_.Value));
}

void TCurrencyEdit::DataChange()
{
    TTzEdit::DataChange();
    // With no record, the text is not parsed, so a stale text never becomes the number.
    if (!HasNoRecord())
        ParseToPlain();
    Reformat();
}

void TCurrencyEdit::paintEvent(QPaintEvent* event)
{
    number_.ApplyColour(*this, text());
    TTzEdit::paintEvent(event);
}

// The number is typed without a picture.
void TCurrencyEdit::EnterEdit()
{
    if (!EditMask().isEmpty())
        SetEditMask(QString());
}

void TCurrencyEdit::focusInEvent(QFocusEvent* event)
{
    number_.Parse(text());
    TTzEdit::focusInEvent(event);
    Reformat();
    // Runs after Reformat, because setText in Reformat clears the selection.
    selectAll();
}

void TCurrencyEdit::focusOutEvent(QFocusEvent* event)
{
    if (LeavingChecksText(event->reason()))
        ParseToPlain();
    TTzEdit::focusOutEvent(event);
    Reformat();
}

QString TCurrencyEdit::TextForTyping(int& caret) const
{
    QString typing = text();
    caret = cursorPosition();
    if (hasSelectedText()) {
        typing.remove(selectionStart(), selectedText().size());
        caret = selectionStart();
    }
    const QString group = QLocale().groupSeparator();
    // Example: in "1.234,5" with the caret at 5 (after "4"), one "." lies before it, so the caret
    // becomes 4 in "1234,5", still after the "4".
    caret -= static_cast<int>(typing.left(caret).count(group));
    typing.remove(group);
    return typing;
}

void TCurrencyEdit::TypeCharacter(QChar c)
{
    if (isReadOnly() || !RoomForOneMore())
        return;
    NumberKeyInput input;
    input.text = TextForTyping(input.caret);
    input.decimalPoint = QLocale().decimalPoint().at(0);
    if (!NumberKeyAccepted(c, input))
        return;
    // The caret goes just after the inserted character.
    ReplaceUserText(TextAfterTyping(c, input), input.caret + 1);
}

// A selection goes alone; otherwise the character before the caret.
void TCurrencyEdit::Backspace()
{
    const bool hadSelection = hasSelectedText();
    int caret = 0;
    QString typing = TextForTyping(caret);
    // With a selection, TextForTyping has already removed it, and nothing more is deleted.
    if (!hadSelection && caret > 0)
        typing.remove(--caret, 1);
    ReplaceUserText(typing, caret);
}

void TCurrencyEdit::keyPressEvent(QKeyEvent* event)
{
    if (event->key() != Qt::Key_Backspace || isReadOnly()) {
        TTzEdit::keyPressEvent(event);
        return;
    }
    // Accepted before the bound check, so the base handler never sees Backspace.
    event->accept();
    // When Link().Edit() reports false, the key does nothing.
    if (DataSource() != nullptr && !Link().Edit())
        return;
    Backspace();
}

} // namespace pelumo
