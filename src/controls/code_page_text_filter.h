#pragma once
// Keeps characters out of an edit that the table behind it cannot hold. The tables keep
// their text in code page 850 (with "€" as 0xD5); a character outside it would be stored
// as "?" and the user's text lost without a word. So a key with such a character is
// swallowed with a beep, and pasted, dropped or composed text keeps only the characters the
// table can hold (one beep for the lot) before the edit sees it; the edit's own rules
// (picture, case, length, the start of a record edit) then apply as to any typed text.
// Installed as an event filter on the edit and owned by it.

#include <QObject>
#include <QString>

#include <functional>

class QDropEvent;
class QInputMethodEvent;
class QKeyEvent;
class QLineEdit;
class QMouseEvent;

namespace pelumo {

class TTzCustomMaskEdit;

class CodePageTextFilter : public QObject {
    Q_OBJECT
public:
    // What the edit makes of typed text before it is stored (its case folding); the text
    // is judged in that form.
    using Shaping = std::function<QString(const QString&)>;

    explicit CodePageTextFilter(QLineEdit& edit, Shaping shaping = {});
    // The filter of one of the program's edits, judging characters as its CharCase folds them.
    static CodePageTextFilter* InstallOn(TTzCustomMaskEdit& edit);

    // An inactive filter lets everything through (an edit bound to a number field).
    void SetActive(bool active) { active_ = active; }
    bool Active() const { return active_; }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    // Whether every character of text has a form in the tables' code page.
    static bool Storable(const QString& text);
    bool StorableAsTyped(const QString& text) const;
    // text without the characters the table cannot hold (lostSome: there were such) and
    // without control characters.
    QString StorablePart(const QString& text, bool& lostSome) const;
    // Types what the table can hold of text, with one beep when that is not all of it.
    void TypeStorablePart(const QString& text);
    bool FilterKey(const QKeyEvent& key);
    bool FilterPaste(const QString& pasted);
    bool FilterDrop(QDropEvent& drop);
    bool FilterComposed(const QInputMethodEvent& composed);
    bool FilterSelectionPaste(const QMouseEvent& click);
    // Hands text to the edit as typed from the keyboard.
    void Type(const QString& text);

    QLineEdit& edit_;
    Shaping shaping_;
    bool active_ = true;
};

} // namespace pelumo
