/*
 * Turns a mask string into one Position per character of the edit's text. Each position is either
 * a literal or a picture character with its case fold; "." becomes the locale's decimal separator,
 * "/" the date separator and ":" the time separator. Accept judges one typed character at one
 * position, and Laid and Plain convert between program text and edit text. FirstInvalidPosition
 * checks a finished entry, and EditableFrom and EditableBefore step the caret over literals. The
 * style chosen at construction decides both how the picture is parsed and what each picture
 * character takes.
 */
#include "controls/edit_picture.h"

#include <QLocale>
#include <QStringList>

#include "xbase/base/dates.h"

namespace pelumo {

namespace {

QChar DecimalPoint() { return QLocale().decimalPoint().at(0); }

QChar LocaleLiteral(QChar c)
{
    if (c == u'.')
        return DecimalPoint();
    if (c == u'/')
        return QChar::fromLatin1(xbase::DateSeparator());
    if (c == u':')
        return QLocale().timeFormat(QLocale::ShortFormat).contains(u'.') ? u'.' : u':';
    return c;
}

bool IsDigit(QChar c) { return c >= u'0' && c <= u'9'; }
bool IsSign(QChar c) { return c == u'+' || c == u'-'; }

const QString kDelphiPictureChars = QStringLiteral("09#LlAaCc");
const QString kDBasePictureChars = QStringLiteral("9#ANX!LY");

} // namespace

EditPicture::EditPicture(const QString& mask, TTzMaskStyle style) : style_(style)
{
    // Example: "!90/90/0000;1;_" splits into the picture, "1" and "_". Only a literal "0" turns
    // keeping literals off, and a missing or empty third part leaves "_".
    const QStringList parts = mask.split(u';');
    if (parts.size() > 1)
        keepLiterals_ = parts[1] != QLatin1String("0");
    if (parts.size() > 2 && !parts[2].isEmpty())
        placeholder_ = parts[2].at(0);
    if (style == TTzMaskStyle::DelphiStyle)
        ParseDelphi(parts[0]);
    else
        ParseDBase(parts[0]);
}

void EditPicture::AddLiteral(QChar c)
{
    positions_.push_back({LocaleLiteral(c), true, Case::Keep});
}

void EditPicture::ParseDelphi(const QString& picture)
{
    Case fold = Case::Keep;
    for (qsizetype i = 0; i < picture.size(); ++i) {
        const QChar c = picture[i];
        // "!" adds no position in Delphi pictures.
        if (c == u'!')
            continue;
        if (c == u'<' && i + 1 < picture.size() && picture[i + 1] == u'>') {
            fold = Case::Keep;
            ++i;
        } else if (c == u'>') {
            fold = Case::Upper;
        } else if (c == u'<') {
            fold = Case::Lower;
        } else if (c == u'\\' && i + 1 < picture.size()) {
            // An escaped character is kept exactly as written, without the locale substitution of
            // AddLiteral.
            positions_.push_back({picture[++i], true, Case::Keep});
        } else if (kDelphiPictureChars.contains(c)) {
            positions_.push_back({c, false, fold});
        } else {
            AddLiteral(c);
        }
    }
}

void EditPicture::ParseDBase(const QString& picture)
{
    qsizetype i = 0;
    if (picture.startsWith(u'@')) {
        // Function letters up to the picture proper (or a blank before it).
        i = 1;
        // Example: "@D99/99/9999" skips "D". A function letter that is also a picture character,
        // such as "A" or "X", ends the skip.
        while (i < picture.size() && picture[i].isLetter() && !kDBasePictureChars.contains(picture[i]))
            ++i;
        if (i < picture.size() && picture[i] == u' ')
            ++i;
    }
    for (; i < picture.size(); ++i) {
        const QChar c = picture[i];
        if (kDBasePictureChars.contains(c))
            positions_.push_back({c, false, c == u'!' ? Case::Upper : Case::Keep});
        else
            AddLiteral(c);
        // Recorded so that a "#" position refuses a typed decimal separator when the picture has
        // its own.
        if (c == u'.')
            hasDecimalPoint_ = true;
    }
}

bool EditPicture::IsLiteral(int pos) const { return positions_[pos].literal; }

QChar EditPicture::LiteralAt(int pos) const
{
    return positions_[pos].literal ? positions_[pos].picture : QChar();
}

bool EditPicture::Takes(const Position& position, QChar c) const
{
    const QChar p = position.picture;
    if (style_ == TTzMaskStyle::DelphiStyle) {
        if (p == u'0' || p == u'9')
            return IsDigit(c);
        if (p == u'#')
            return IsDigit(c) || c == u' ' || IsSign(c);
        if (p == u'L' || p == u'l')
            return c.isLetter();
        if (p == u'A' || p == u'a')
            return c.isLetterOrNumber();
        // "C", "c" and any other picture character take any printable character.
        return c.isPrint();
    }
    if (p == u'9')
        return IsDigit(c) || c == u' ';
    if (p == u'#')
        return IsDigit(c) || c == u' ' || IsSign(c) || c == DecimalPoint();
    if (p == u'A')
        return c.isLetter();
    if (p == u'N')
        return c.isLetterOrNumber();
    if (p == u'L')
        return QStringLiteral("TtFfYyNn").contains(c);
    if (p == u'Y')
        return QStringLiteral("YyNn").contains(c);
    return c.isPrint();
}

bool EditPicture::Required(const Position& position) const
{
    // Only the Delphi capitals "0", "L", "A" and "C" are required; dBase positions never are.
    return style_ == TTzMaskStyle::DelphiStyle && !position.literal &&
           QStringLiteral("0LAC").contains(position.picture);
}

// Made only of "#", "9", "0" and at most one ".", with at least two digit positions.
bool EditPicture::PurelyNumeric() const
{
    if (style_ != TTzMaskStyle::dBaseStyle)
        return false;
    int digits = 0;
    int points = 0;
    for (const Position& position : positions_) {
        // The literal is compared with the locale separator because AddLiteral has already
        // replaced ".". Example: "999.99" has 5 digits and 1 point, so it is purely numeric.
        if (position.literal && position.picture == DecimalPoint())
            ++points;
        else if (!position.literal && (position.picture == u'#' || position.picture == u'9'))
            ++digits;
        else if (!(position.literal && position.picture == u'0'))
            return false;
    }
    return digits >= 2 && points <= 1;
}

bool EditPicture::NumericRuleRefuses(QChar c, int pos, const QString& text) const
{
    if (positions_[pos].picture != u'#' || !PurelyNumeric())
        return false;
    const QString before = text.left(pos);
    const bool digitBefore = std::any_of(before.begin(), before.end(), IsDigit);
    // A blank or a sign is taken only before the first digit.
    if ((c == u' ' || IsSign(c)) && digitBefore)
        return true;
    if (IsSign(c) && (text.contains(u'-') || text.contains(u'+')))
        return true;
    if (c == DecimalPoint() && (hasDecimalPoint_ || before.contains(c)))
        return true;
    return false;
}

std::optional<QChar> EditPicture::Accept(QChar c, int pos, const QString& text) const
{
    if (pos < 0 || pos >= Length() || positions_[pos].literal)
        return std::nullopt;
    const Position& position = positions_[pos];
    QChar folded = c;
    // Folding comes first, so an "a" typed into an upper-casing "L" is judged as "A".
    if (position.fold == Case::Upper)
        folded = c.toUpper();
    else if (position.fold == Case::Lower)
        folded = c.toLower();
    if (!Takes(position, folded) || NumericRuleRefuses(folded, pos, text))
        return std::nullopt;
    return folded;
}

QString EditPicture::Laid(const QString& text) const
{
    QString out;
    qsizetype next = 0;
    // Text as long as the picture counts as already laid, and each literal then consumes one
    // character. Example: "99-99" lays "1224" as "12-24", because "-" consumes nothing there, and
    // "12-24" stays "12-24".
    const bool sameShape = text.size() == Length();
    for (int pos = 0; pos < Length(); ++pos) {
        const Position& position = positions_[pos];
        if (position.literal) {
            out += position.picture;
            if (next < text.size() && (sameShape || text[next] == position.picture))
                ++next;
            continue;
        }
        const QChar c = next < text.size() ? text[next++] : u' ';
        // A blank or missing character is shown as the placeholder.
        out += c == u' ' ? placeholder_ : c;
    }
    return out;
}

QString EditPicture::Plain(const QString& editText) const
{
    QString out;
    for (int pos = 0; pos < Length(); ++pos) {
        // Positions past the end of the text count as placeholders.
        const QChar c = pos < editText.size() ? editText[pos] : placeholder_;
        if (positions_[pos].literal) {
            if (keepLiterals_)
                out += positions_[pos].picture;
        } else {
            out += c == placeholder_ ? QChar(u' ') : c;
        }
    }
    return out;
}

int EditPicture::FirstInvalidPosition(const QString& editText) const
{
    for (int pos = 0; pos < Length(); ++pos) {
        const Position& position = positions_[pos];
        if (position.literal)
            continue;
        const QChar c = pos < editText.size() ? editText[pos] : placeholder_;
        // Blanks and placeholders are checked only for being required; any other character must be
        // one the position takes.
        const bool empty = c == placeholder_ || c == u' ';
        if (empty ? Required(position) : !Takes(position, c))
            return pos;
    }
    return -1;
}

int EditPicture::EditableFrom(int pos) const
{
    while (pos < Length() && positions_[pos].literal)
        ++pos;
    return pos;
}

int EditPicture::EditableBefore(int pos) const
{
    // Example: for "99-99", EditableBefore(3) gives 1 and EditableFrom(2) gives 3.
    --pos;
    while (pos >= 0 && positions_[pos].literal)
        --pos;
    return pos;
}

} // namespace pelumo
