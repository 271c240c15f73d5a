#pragma once
// TTzCustomMaskEdit: the single-line edit under every bound edit of the program. It adds
// picture masks (see edit_picture.h: the caret skips literals, typing overwrites the
// placeholders, leaving checks the picture), Overwrite, CharCase, MaxLength (0: no
// limit), Alignment of the text while the edit is not focused, AutoSelect, the companion
// label "<objectName>Caption" (Caption, CaptionPos) and OnValidateBeforeExit. Pasted and
// dropped text is typed character by character, so the same rules apply to it.
// Read and set the text with Text()/SetText(): a masked edit shows placeholders that
// Text() returns as blanks. Not bound to a table; TTzEdit adds the binding.

#include <QLineEdit>

#include <functional>

#include "controls/edit_picture.h"
#include "controls/edit_properties.h"

class QLabel;

namespace pelumo {

class TTzCustomMaskEdit : public QLineEdit {
    Q_OBJECT
public:
    // May change the text before it is taken, or refuse leaving (okToExit false): the
    // focus then stays in the edit.
    using ValidateEvent = std::function<void(TTzCustomMaskEdit& sender, QString& editText, bool& okToExit)>;

    explicit TTzCustomMaskEdit(QWidget* parent = nullptr);

    // Text as the program reads it, and setting it (laid into the mask, not modified).
    QString Text() const;
    void SetText(const QString& text);
    bool Modified() const { return modified_; }
    void SetModified(bool modified) { modified_ = modified; }

    void SetEditMask(const QString& mask);
    const QString& EditMask() const { return mask_; }
    void SetEditMaskStyle(TTzMaskStyle style);
    TTzMaskStyle EditMaskStyle() const { return maskStyle_; }
    bool IsMasked() const { return !picture_.IsEmpty(); }
    const EditPicture& Picture() const { return picture_; }

    void SetOverwrite(bool overwrite) { overwrite_ = overwrite; }
    bool Overwrite() const { return overwrite_; }
    void SetCharCase(TEditCharCase charCase) { charCase_ = charCase; }
    TEditCharCase CharCase() const { return charCase_; }
    // text as typing puts it into the edit: folded to CharCase character by character.
    QString CaseFolded(const QString& text) const;
    // Limits typing only (0: no limit); texts the program sets are shown whole.
    void SetMaxLength(int length);
    int MaxLength() const { return maxLength_; }
    void SetAlignment(TAlignment alignment);
    TAlignment Alignment() const { return alignment_; }
    void SetAutoSelect(bool autoSelect) { autoSelect_ = autoSelect; }
    bool AutoSelect() const { return autoSelect_; }

    // The companion label: setting a caption creates it when it does not exist.
    void SetCaption(const QString& caption);
    QString Caption() const;
    void SetCaptionPos(TTzCaptionPosType position);
    TTzCaptionPosType CaptionPos() const { return captionPos_; }
    QLabel* CaptionLabel() const;

    ValidateEvent OnValidateBeforeExit;

    static QString InvalidInputMessage();

protected:
    void keyPressEvent(QKeyEvent* event) override;
    void focusInEvent(QFocusEvent* event) override;
    void focusOutEvent(QFocusEvent* event) override;
    void moveEvent(QMoveEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void contextMenuEvent(QContextMenuEvent* event) override;
    void dropEvent(QDropEvent* event) override;

    // Types one character as if from the keyboard (masks, case, overwrite apply).
    virtual void TypeCharacter(QChar c);
    // Puts the user's text in place; every user change of the text passes here.
    void ReplaceUserText(const QString& text, int caret);
    // Hooks for the bound edit.
    virtual void UserChangedText() {}
    // May the user change the text now? The bound edit starts an edit of the record.
    virtual bool MayChangeText() { return !isReadOnly(); }
    virtual void EnterEdit() {}
    // The text passed the picture and OnValidateBeforeExit: take it (the bound edit writes
    // the field).
    virtual void ExitAccepted() {}
    // The text broke the picture: put the text from before editing back.
    virtual void DiscardChanges();
    // Called with the text that is shown when the edit gets the focus.
    void RememberTextBeforeEditing() { textBeforeEditing_ = Text(); }
    bool LeavingChecksText(Qt::FocusReason reason) const;
    void KeepFocus();
    // The picture is applied without marking it as the user's.
    void ApplyPicture(const QString& mask, TTzMaskStyle style);
    // Whether MaxLength leaves room for one more typed character.
    bool RoomForOneMore() const;

private:
    bool HandleMaskedKey(QKeyEvent* event);
    void TypeMasked(QChar c);
    QString MaskShapedText() const;
    void EraseMasked(bool backward);
    void SkipLiterals(bool forward);
    // Types the printable characters of text one by one.
    void TypeText(const QString& text);
    void PasteFiltered();
    QChar Folded(QChar c) const;
    void ShowAlignment(bool focused);
    void PlaceCaption();
    bool CheckPictureOnExit();

    QString mask_;
    TTzMaskStyle maskStyle_ = TTzMaskStyle::DelphiStyle;
    EditPicture picture_;
    bool overwrite_ = false;
    TEditCharCase charCase_ = TEditCharCase::ecNormal;
    int maxLength_ = 0;
    TAlignment alignment_ = TAlignment::taLeftJustify;
    bool autoSelect_ = true;
    TTzCaptionPosType captionPos_ = TTzCaptionPosType::cpDetached;
    bool modified_ = false;
    QString textBeforeEditing_;
};

} // namespace pelumo
