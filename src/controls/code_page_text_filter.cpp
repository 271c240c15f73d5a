/*
 * Watches one line edit's key presses, drops, input-method events and middle-button releases, and
 * tests incoming text with xbase's exact conversion to code page 850, after the shaping function
 * has been applied. Text that converts whole passes untouched because the filter returns false. A
 * single key that fails is swallowed with a beep. Pasted, dropped or committed text is cut to its
 * storable characters and resent to the edit as one synthetic key press, so the edit's own typing
 * rules handle it. SetActive(false) turns every check off.
 */
#include "controls/code_page_text_filter.h"

#include <QApplication>
#include <QClipboard>
#include <QDropEvent>
#include <QInputMethodEvent>
#include <QKeyEvent>
#include <QLineEdit>
#include <QMimeData>
#include <QMouseEvent>

#include <algorithm>
#include <string>

#include "controls/tz_custom_mask_edit.h"
#include "controls/ui_services.h"
#include "xbase/base/codepage.h"

namespace pelumo {

namespace {

// C0 controls (below 0x20), DEL and the C1 range 0x7F to 0x9F.
bool IsControl(char32_t c) { return c < 0x20 || (c >= 0x7f && c < 0xa0); }

QString OneCharacter(char32_t c) { return QString::fromUcs4(&c, 1); }

// False for empty text as well, so keys such as arrows or Backspace, whose text is empty or a
// control character, are never tested against the code page.
bool PrintableText(const QString& text)
{
    const QList<uint> characters = text.toUcs4();
    return !characters.isEmpty() &&
           std::none_of(characters.begin(), characters.end(), [](uint c) { return IsControl(c); });
}

} // namespace

// The edit becomes the QObject parent, so the filter is deleted with the edit and edit_ never
// outlives it.
CodePageTextFilter::CodePageTextFilter(QLineEdit& edit, Shaping shaping)
    : QObject(&edit), edit_(edit), shaping_(std::move(shaping))
{
    edit.installEventFilter(this);
}

CodePageTextFilter* CodePageTextFilter::InstallOn(TTzCustomMaskEdit& edit)
{
    // Capturing the edit by reference holds because the filter, a child of the edit, cannot be
    // called after the edit is gone.
    return new CodePageTextFilter(edit, [&edit](const QString& text) { return edit.CaseFolded(text); });
}

bool CodePageTextFilter::Storable(const QString& text)
{
    // Only the success flag of the exact conversion counts; both output strings are thrown away.
    std::string stored;
    std::string unstorable;
    return xbase::Utf8ToCp850Exactly(text.toStdString(), stored, unstorable);
}

bool CodePageTextFilter::StorableAsTyped(const QString& text) const
{
    // The text is judged in the form the edit will store, for example after its case folding.
    return Storable(shaping_ ? shaping_(text) : text);
}

QString CodePageTextFilter::StorablePart(const QString& text, bool& lostSome) const
{
    QString kept;
    lostSome = false;
    // Text comes in the usual composed form, so that an "ä" made of "a" and the two dots
    // is taken as the "ä" the table holds.
    for (const uint c : text.normalized(QString::NormalizationForm_C).toUcs4()) {
        // Built from a UCS-4 code point, so a character outside the BMP stays one character and is
        // tested whole.
        const QString character = OneCharacter(c);
        // Tabs and line breaks from a multi-line paste are dropped without setting lostSome, so on
        // their own they cause no beep.
        if (IsControl(c))
            continue;
        if (StorableAsTyped(character))
            kept += character;
        else
            lostSome = true;
    }
    return kept;
}

void CodePageTextFilter::Type(const QString& text)
{
    // sendEvent runs the edit's event filters again, this one included, so the kept text is judged
    // once more on its way in.
    QKeyEvent typed(QEvent::KeyPress, Qt::Key_unknown, Qt::NoModifier, text);
    QCoreApplication::sendEvent(&edit_, &typed);
}

bool CodePageTextFilter::FilterKey(const QKeyEvent& key)
{
    // Ctrl+V is judged as a paste of the clipboard's contents, not as a key.
    if (key.matches(QKeySequence::Paste))
        return FilterPaste(QApplication::clipboard()->text());
    // Judged whatever the modifiers: AltGr arrives as Ctrl+Alt on some systems.
    if (!PrintableText(key.text()) || StorableAsTyped(key.text()))
        return false;
    Ui().beep();
    return true;
}

void CodePageTextFilter::TypeStorablePart(const QString& text)
{
    bool lostSome = false;
    const QString kept = StorablePart(text, lostSome);
    // One beep for the whole text, however many characters were lost.
    if (lostSome)
        Ui().beep();
    if (!kept.isEmpty())
        Type(kept);
}

bool CodePageTextFilter::FilterPaste(const QString& pasted)
{
    if (StorableAsTyped(pasted))
        return false;
    TypeStorablePart(pasted);
    return true;
}

bool CodePageTextFilter::FilterDrop(QDropEvent& drop)
{
    const QMimeData* data = drop.mimeData();
    // Text dragged within the edit is already in it and is left to Qt.
    if (data == nullptr || !data->hasText() || drop.source() == &edit_)
        return false;
    const QString dropped = data->text();
    if (StorableAsTyped(dropped))
        return false;
    // Accepted as a copy, so the drag source keeps its text even though only part of it may be
    // inserted.
    drop.setDropAction(Qt::CopyAction);
    drop.accept();
    // Focus, a cleared selection and the caret at the drop point make the synthetic key press
    // insert where the text was dropped.
    edit_.setFocus(Qt::OtherFocusReason);
    edit_.deselect();
    edit_.setCursorPosition(edit_.cursorPositionAt(drop.position().toPoint()));
    TypeStorablePart(dropped);
    return true;
}

bool CodePageTextFilter::FilterComposed(const QInputMethodEvent& composed)
{
    const QString committed = composed.commitString();
    // A finished composition is typed like a key, so the edit's own rules apply to it.
    if (composed.preeditString().isEmpty() && composed.replacementLength() == 0 && !committed.isEmpty()) {
        // Taken here even when all of it is storable, so the edit's own rules always see a plain
        // commit.
        TypeStorablePart(committed);
        return true;
    }
    if (StorableAsTyped(committed))
        return false;
    bool lostSome = false;
    // The copy keeps the preedit, the attributes and the replacement range; only the commit string
    // is narrowed.
    QInputMethodEvent kept(composed.preeditString(), composed.attributes());
    kept.setCommitString(StorablePart(committed, lostSome), composed.replacementStart(),
                         composed.replacementLength());
    Ui().beep();
    QCoreApplication::sendEvent(&edit_, &kept);
    return true;
}

bool CodePageTextFilter::FilterSelectionPaste(const QMouseEvent& click)
{
    const QClipboard* clipboard = QApplication::clipboard();
    // Only a middle-button release, and only where the clipboard has a selection mode.
    if (click.button() != Qt::MiddleButton || !clipboard->supportsSelection())
        return false;
    // Returning true swallows the release, which keeps the edit from inserting the unfiltered
    // selection itself.
    return FilterPaste(clipboard->text(QClipboard::Selection));
}

bool CodePageTextFilter::eventFilter(QObject* watched, QEvent* event)
{
    // A read-only edit takes nothing anyway, and says nothing about it.
    if (!active_ || watched != &edit_ || edit_.isReadOnly())
        return false;
    switch (event->type()) {
    case QEvent::KeyPress:
        return FilterKey(static_cast<const QKeyEvent&>(*event));
    case QEvent::Drop:
        return FilterDrop(static_cast<QDropEvent&>(*event));
    case QEvent::InputMethod:
        return FilterComposed(static_cast<const QInputMethodEvent&>(*event));
    case QEvent::MouseButtonRelease:
        return FilterSelectionPaste(static_cast<const QMouseEvent&>(*event));
    default:
        return false;
    }
}

} // namespace pelumo
