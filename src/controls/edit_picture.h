#pragma once
// A picture mask of the masked edits, in one of the two picture languages the program
// writes its masks in:
//   DelphiStyle "!90/90/0000;1;_": "0" digit (required), "9" digit, "#" digit, blank or
//     sign, "L"/"l" letter, "A"/"a" letter or digit, "C"/"c" any character (capitals:
//     required), ">" and "<" fold case, "\" makes the next character literal;
//   dBaseStyle "@D99/99/9999;1; ": "@" and function letters first, then "9" digit or blank,
//     "#" digit, blank, sign or decimal separator, "A" letter, "N" letter or digit,
//     "X" any, "!" any upper-cased, "L" logical, "Y" Y or N.
// After the first ";" a "1" keeps the literals in the text, after the second ";" comes the
// character shown in an empty position. In the picture "." stands for the locale decimal
// separator, "/" for the date separator and ":" for the time separator.

#include <QChar>
#include <QString>
#include <QVector>

#include <optional>

namespace pelumo {

enum class TTzMaskStyle { DelphiStyle, dBaseStyle };

class EditPicture {
public:
    EditPicture() = default;
    EditPicture(const QString& mask, TTzMaskStyle style);

    bool IsEmpty() const { return positions_.isEmpty(); }
    int Length() const { return static_cast<int>(positions_.size()); }
    bool IsLiteral(int pos) const;
    QChar Placeholder() const { return placeholder_; }
    bool KeepsLiterals() const { return keepLiterals_; }

    // The character that goes into position pos when c is typed there (case folded),
    // or nothing when the position does not take it. text and caret are the edit's
    // state before the key, for the rules of purely numeric pictures.
    std::optional<QChar> Accept(QChar c, int pos, const QString& text) const;

    // text laid into the picture: literals in place, typed characters in the editable
    // positions in order, the placeholder where nothing stands.
    QString Laid(const QString& text) const;
    // The text a program reads: placeholders as blanks, literals dropped unless kept.
    QString Plain(const QString& editText) const;
    // First position that breaks the picture (a required position left empty or a
    // character the position does not take), or -1.
    int FirstInvalidPosition(const QString& editText) const;

    // The editable position at or after pos (Length() when none), and before pos (-1).
    int EditableFrom(int pos) const;
    int EditableBefore(int pos) const;
    // The literal at pos, or a null character for an editable position.
    QChar LiteralAt(int pos) const;

private:
    enum class Case { Keep, Upper, Lower };
    struct Position {
        QChar picture;       // picture character, or the literal itself
        bool literal = false;
        Case fold = Case::Keep;
    };

    void ParseDelphi(const QString& picture);
    void ParseDBase(const QString& picture);
    void AddLiteral(QChar c);
    bool Takes(const Position& position, QChar c) const;
    bool Required(const Position& position) const;
    bool PurelyNumeric() const;
    bool NumericRuleRefuses(QChar c, int pos, const QString& text) const;

    TTzMaskStyle style_ = TTzMaskStyle::DelphiStyle;
    QVector<Position> positions_;
    bool keepLiterals_ = true;
    QChar placeholder_ = u'_';
    bool hasDecimalPoint_ = false;
};

} // namespace pelumo
