/*
 * Implements the masked edit's behaviour. Typed, pasted and dropped characters all go through
 * TypeCharacter, which hands them to TypeMasked when a picture is set and otherwise inserts them
 * under MaxLength and Overwrite. Masked changes end in ReplaceUserText; QLineEdit's own edits
 * report through textEdited. Getting the focus remembers the text and aligns it left. Losing the
 * focus checks the picture, runs OnValidateBeforeExit and passes the text to ExitAccepted, or
 * keeps the focus.
 */
#include "controls/tz_custom_mask_edit.h"

#include <QApplication>

#include <algorithm>
#include <QClipboard>
#include <QKeyEvent>
#include <QContextMenuEvent>
#include <QDropEvent>
#include <QMimeData>
#include <QLabel>
#include <QMenu>
#include <QTimer>

#include "controls/companion_label.h"
#include "controls/edit_context_menu.h"
#include "controls/typing_limit.h"
#include "controls/ui_services.h"

namespace pelumo {

namespace {

// Ctrl, Alt and Meta combinations are shortcuts. Keys whose text is a control character, such as
// Tab "\t", Enter "\r" or Backspace "\b", are left to the key handling.
bool IsTypedText(const QKeyEvent& event)
{
    if (event.modifiers() & (Qt::ControlModifier | Qt::AltModifier | Qt::MetaModifier))
        return false;
    const QString text = event.text();
    return !text.isEmpty() && std::all_of(text.begin(), text.end(), [](QChar c) { return c >= u' '; });
}

} // namespace

TTzCustomMaskEdit::TTzCustomMaskEdit(QWidget* parent) : QLineEdit(parent)
{
    // Catches the changes QLineEdit makes by itself, such as Backspace or Delete in an unmasked
    // edit, which bypass ReplaceUserText.
    connect(this, &QLineEdit::textEdited, this, [this] {
        modified_ = true;
        UserChangedText();
    });
}

QString TTzCustomMaskEdit::MaskShapedText() const
{
    // Typing and erasing work on the places of the picture; a text of another length
    // (after clear() or a plain setText) is laid out on the picture first.
    return text().size() == picture_.Length() ? text() : picture_.Laid(text());
}

QString TTzCustomMaskEdit::InvalidInputMessage()
{
    return QStringLiteral("Invalid input value.\nChanges in this data field will be discarded");
}

QString TTzCustomMaskEdit::Text() const
{
    return IsMasked() ? picture_.Plain(text()) : text();
}

// setText does not emit textEdited, so a text set by the program neither calls UserChangedText nor
// counts as modified.
void TTzCustomMaskEdit::SetText(const QString& value)
{
    setText(IsMasked() ? picture_.Laid(value) : value);
    modified_ = false;
}

// The plain text is read under the old picture before the picture changes, then laid onto the new
// one. Without a picture, a text of blanks only becomes empty. The modified flag survives, so
// changing the mask is no user edit.
void TTzCustomMaskEdit::ApplyPicture(const QString& mask, TTzMaskStyle style)
{
    const QString plain = Text();
    const bool wasModified = modified_;
    picture_ = mask.isEmpty() ? EditPicture() : EditPicture(mask, style);
    setText(IsMasked() ? picture_.Laid(plain) : plain.trimmed().isEmpty() ? QString() : plain);
    modified_ = wasModified;
}

void TTzCustomMaskEdit::SetEditMask(const QString& mask)
{
    mask_ = mask;
    ApplyPicture(mask_, maskStyle_);
}

void TTzCustomMaskEdit::SetEditMaskStyle(TTzMaskStyle style)
{
    maskStyle_ = style;
    ApplyPicture(mask_, maskStyle_);
}

void TTzCustomMaskEdit::SetMaxLength(int length)
{
    maxLength_ = std::max(length, 0);
}

bool TTzCustomMaskEdit::RoomForOneMore() const { return RoomToType(*this, maxLength_, overwrite_); }

void TTzCustomMaskEdit::SetAlignment(TAlignment alignment)
{
    alignment_ = alignment;
    ShowAlignment(hasFocus());
}

// While focused the edit is an ordinary left-aligned edit.
void TTzCustomMaskEdit::ShowAlignment(bool focused)
{
    setAlignment(QtAlignment(focused ? TAlignment::taLeftJustify : alignment_));
}

QLabel* TTzCustomMaskEdit::CaptionLabel() const { return FindCompanionLabel(*this); }

void TTzCustomMaskEdit::SetCaption(const QString& caption)
{
    QLabel* label = CompanionLabelFor(*this);
    label->setText(caption);
    if (accessibleName().isEmpty() || accessibleName() == QString(caption).remove(u'&'))
        setAccessibleName(QString(caption).remove(u'&'));
    PlaceCaption();
}

QString TTzCustomMaskEdit::Caption() const
{
    const QLabel* label = CaptionLabel();
    return label ? label->text() : QString();
}

void TTzCustomMaskEdit::SetCaptionPos(TTzCaptionPosType position)
{
    captionPos_ = position;
    PlaceCaption();
}

void TTzCustomMaskEdit::PlaceCaption()
{
    if (QLabel* label = CaptionLabel())
        PlaceCompanionLabel(*label, *this, captionPos_);
}

void TTzCustomMaskEdit::moveEvent(QMoveEvent* event)
{
    QLineEdit::moveEvent(event);
    PlaceCaption();
}

void TTzCustomMaskEdit::resizeEvent(QResizeEvent* event)
{
    QLineEdit::resizeEvent(event);
    PlaceCaption();
}

QChar TTzCustomMaskEdit::Folded(QChar c) const
{
    if (charCase_ == TEditCharCase::ecUpperCase)
        return c.toUpper();
    if (charCase_ == TEditCharCase::ecLowerCase)
        return c.toLower();
    return c;
}

QString TTzCustomMaskEdit::CaseFolded(const QString& text) const
{
    QString folded = text;
    for (QChar& c : folded)
        c = Folded(c);
    return folded;
}

// setText moves the caret to the end and emits no textEdited, so the caret, the modified flag and
// the hook are all set here.
void TTzCustomMaskEdit::ReplaceUserText(const QString& value, int caret)
{
    setText(value);
    setCursorPosition(caret);
    modified_ = true;
    UserChangedText();
}

void TTzCustomMaskEdit::TypeCharacter(QChar c)
{
    if (isReadOnly())
        return;
    // Folding comes first, so the picture checks the character as it will stand. The masked path
    // ignores MaxLength, because the picture fixes the length.
    c = Folded(c);
    if (IsMasked()) {
        TypeMasked(c);
        return;
    }
    if (!RoomForOneMore())
        return;
    // In overwrite mode the character after the caret is selected, so insert replaces it; at the
    // end of the text the character is simply appended.
    if (overwrite_ && !hasSelectedText() && cursorPosition() < text().size())
        setSelection(cursorPosition(), 1);
    const QString before = text();
    insert(QString(c));
    if (text() != before) {
        modified_ = true;
        UserChangedText();
    }
}

void TTzCustomMaskEdit::TypeMasked(QChar c)
{
    QString edit = MaskShapedText();
    int pos = std::min(hasSelectedText() ? selectionStart() : cursorPosition(), picture_.Length());
    // A literal typed right behind the same literal was skipped already ("31." then "0").
    if (pos > 0 && picture_.LiteralAt(pos - 1) == c)
        return;
    pos = picture_.EditableFrom(pos);
    // Typing a literal jumps behind the next place where it stands ("1." goes on with the
    // month), unless the position itself takes the character.
    if (!picture_.Accept(c, pos, edit)) {
        for (int p = pos; p < picture_.Length(); ++p) {
            if (picture_.LiteralAt(p) == c) {
                ReplaceUserText(edit, picture_.EditableFrom(p + 1));
                return;
            }
        }
    }
    if (pos >= picture_.Length())
        return;
    const std::optional<QChar> accepted = picture_.Accept(c, pos, edit);
    if (!accepted)
        return;
    // The editable places under a selection are cleared first, so typing replaces the whole
    // selection. Literals keep their places and the text keeps its length.
    if (hasSelectedText()) {
        for (int p = selectionStart(); p < std::min<int>(selectionStart() + selectedText().size(), picture_.Length()); ++p)
            if (!picture_.IsLiteral(p))
                edit[p] = picture_.Placeholder();
    }
    edit[pos] = *accepted;
    // The caret moves on to the next editable place after the one just filled.
    ReplaceUserText(edit, picture_.EditableFrom(pos + 1));
}

// Erasing never removes characters; it writes the placeholder, so the text keeps the picture's
// length and later places do not shift. A selection is cleared place by place, and the caret goes
// to its start.
void TTzCustomMaskEdit::EraseMasked(bool backward)
{
    if (isReadOnly())
        return;
    QString edit = MaskShapedText();
    if (hasSelectedText()) {
        const int start = selectionStart();
        for (int p = start; p < std::min<int>(start + selectedText().size(), picture_.Length()); ++p)
            if (!picture_.IsLiteral(p))
                edit[p] = picture_.Placeholder();
        ReplaceUserText(edit, start);
        return;
    }
    const int caret = std::min(cursorPosition(), picture_.Length());
    const int pos = backward ? picture_.EditableBefore(caret) : picture_.EditableFrom(caret);
    // Backspace finds no editable place before the first one, and Delete none after the last; in
    // both cases nothing happens.
    if (pos < 0 || pos >= picture_.Length())
        return;
    edit[pos] = picture_.Placeholder();
    ReplaceUserText(edit, pos);
}

// Runs after QLineEdit has moved the caret, and moves it on over literal places: rightwards going
// forward, leftwards going back.
void TTzCustomMaskEdit::SkipLiterals(bool forward)
{
    int pos = cursorPosition();
    if (forward) {
        while (pos < picture_.Length() && picture_.IsLiteral(pos))
            ++pos;
    } else {
        while (pos > 0 && picture_.IsLiteral(pos))
            --pos;
    }
    setCursorPosition(pos);
}

void TTzCustomMaskEdit::TypeText(const QString& text)
{
    for (const QChar c : text)
        if (c >= u' ')
            TypeCharacter(c);
}

void TTzCustomMaskEdit::PasteFiltered()
{
    if (isReadOnly())
        return;
    // Typed one by one, the clipboard text obeys the mask, the case and MaxLength; an unmasked
    // paste stops taking characters once the limit is reached.
    TypeText(QApplication::clipboard()->text());
}

// Text dropped from elsewhere is typed where it lands, like a paste: through the picture
// and the start of a record edit, never around them. Moving text inside a picture would
// shift it, so that is refused.
void TTzCustomMaskEdit::dropEvent(QDropEvent* event)
{
    if (!event->mimeData()->hasText()) {
        QLineEdit::dropEvent(event);
        return;
    }
    const bool fromHere = event->source() == this;
    if (!MayChangeText() || (fromHere && IsMasked())) {
        event->ignore();
        return;
    }
    if (fromHere) {
        QLineEdit::dropEvent(event);
        return;
    }
    // Copied, so the source keeps its text; the text is typed at the character nearest the drop
    // point.
    event->setDropAction(Qt::CopyAction);
    event->accept();
    setFocus(Qt::OtherFocusReason);
    deselect();
    setCursorPosition(cursorPositionAt(event->position().toPoint()));
    TypeText(event->mimeData()->text());
}

// True when the key was handled here or must go nowhere; false hands it to QLineEdit. Backspace
// and Delete clear places instead of removing them.
bool TTzCustomMaskEdit::HandleMaskedKey(QKeyEvent* event)
{
    switch (event->key()) {
    case Qt::Key_Backspace:
        EraseMasked(true);
        return true;
    case Qt::Key_Delete:
        EraseMasked(false);
        return true;
    case Qt::Key_Right:
    case Qt::Key_End:
        QLineEdit::keyPressEvent(event);
        SkipLiterals(true);
        return true;
    case Qt::Key_Left:
    case Qt::Key_Home:
        QLineEdit::keyPressEvent(event);
        SkipLiterals(false);
        return true;
    default:
        break;
    }
    // Cutting would shift the picture; undo would bring back texts of another shape.
    return event->matches(QKeySequence::Cut) || event->matches(QKeySequence::Undo) ||
           event->matches(QKeySequence::Redo);
}

void TTzCustomMaskEdit::keyPressEvent(QKeyEvent* event)
{
    // Paste is checked first, because its Ctrl+V fails IsTypedText and would otherwise reach
    // QLineEdit, which pastes unfiltered.
    if (event->matches(QKeySequence::Paste)) {
        PasteFiltered();
        event->accept();
        return;
    }
    if (IsTypedText(*event)) {
        for (const QChar c : event->text())
            TypeCharacter(c);
        event->accept();
        return;
    }
    if (IsMasked() && HandleMaskedKey(event)) {
        event->accept();
        return;
    }
    QLineEdit::keyPressEvent(event);
}

void TTzCustomMaskEdit::contextMenuEvent(QContextMenuEvent* event)
{
    QMenu* menu = createStandardContextMenu();
    // popup() does not wait for the menu, so the menu deletes itself when it closes.
    menu->setAttribute(Qt::WA_DeleteOnClose);
    // The entry pastes the way the paste key does, so that whatever watches the edit's
    // keys sees this paste as well.
    RerouteMenuEntry(*menu, MenuEntry::Paste, [this] {
        QKeyEvent paste(QEvent::KeyPress, Qt::Key_V, Qt::ControlModifier);
        QCoreApplication::sendEvent(this, &paste);
    });
    RerouteMenuEntry(*menu, MenuEntry::Delete, [this] {
        if (!MayChangeText())
            return;
        if (IsMasked())
            EraseMasked(false);
        else
            del();
    });
    if (IsMasked()) {
        // Cutting would shift the picture; undo would bring back texts of another shape.
        RerouteMenuEntry(*menu, MenuEntry::Cut, nullptr);
        RerouteMenuEntry(*menu, MenuEntry::Undo, nullptr);
        RerouteMenuEntry(*menu, MenuEntry::Redo, nullptr);
    } else {
        RerouteMenuEntry(*menu, MenuEntry::Cut, [this] {
            if (MayChangeText())
                cut();
        });
    }
    menu->popup(event->globalPos());
}

void TTzCustomMaskEdit::focusInEvent(QFocusEvent* event)
{
    EnterEdit();
    ShowAlignment(true);
    RememberTextBeforeEditing();
    QLineEdit::focusInEvent(event);
    // A mouse click keeps the caret where it was placed; focus by Tab or from code selects the
    // whole text when AutoSelect is on.
    if (autoSelect_ && event->reason() != Qt::MouseFocusReason)
        selectAll();
}

bool TTzCustomMaskEdit::LeavingChecksText(Qt::FocusReason reason) const
{
    // A context menu or another window taking the focus is no leaving of the edit.
    return reason != Qt::PopupFocusReason && reason != Qt::ActiveWindowFocusReason;
}

void TTzCustomMaskEdit::KeepFocus()
{
    // The request runs once the current focus change has finished, so the focus comes back to this
    // edit.
    QTimer::singleShot(0, this, [this] { setFocus(Qt::OtherFocusReason); });
}

void TTzCustomMaskEdit::DiscardChanges()
{
    SetText(textBeforeEditing_);
}

bool TTzCustomMaskEdit::CheckPictureOnExit()
{
    // Passes when there is no picture, nothing was changed, or FirstInvalidPosition finds no
    // invalid place.
    if (!IsMasked() || !modified_ || picture_.FirstInvalidPosition(text()) < 0)
        return true;
    Ui().beep();
    ShowWarning(this, InvalidInputMessage());
    // The old text is put back, but the focus still leaves. Returning false makes focusOutEvent
    // skip OnValidateBeforeExit and ExitAccepted.
    DiscardChanges();
    modified_ = false;
    return false;
}

void TTzCustomMaskEdit::focusOutEvent(QFocusEvent* event)
{
    if (LeavingChecksText(event->reason()) && CheckPictureOnExit()) {
        QString editText = Text();
        bool okToExit = true;
        if (OnValidateBeforeExit)
            OnValidateBeforeExit(*this, editText, okToExit);
        if (!okToExit) {
            // QLineEdit still finishes losing the focus, and KeepFocus brings it back afterwards;
            // the left alignment stays because the edit is focused again.
            QLineEdit::focusOutEvent(event);
            KeepFocus();
            return;
        }
        // A text changed by the handler is shown through SetText without losing the modified flag,
        // so ExitAccepted still sees the user's edit.
        if (editText != Text()) {
            const bool wasModified = modified_;
            SetText(editText);
            modified_ = wasModified;
        }
        ExitAccepted();
    }
    ShowAlignment(false);
    QLineEdit::focusOutEvent(event);
}

} // namespace pelumo
