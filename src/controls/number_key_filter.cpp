/*
 * Decides key by key whether a numeric edit takes a character, partly by looking at the text the
 * edit would hold afterwards. NumberKeyAccepted screens the character and where the sign may go;
 * TooManyDecimals builds the resulting text with TextAfterTyping and counts what follows the
 * decimal point.
 */
#include "controls/number_key_filter.h"

namespace pelumo {

namespace {

bool IsAsciiDigit(QChar c) { return c >= u'0' && c <= u'9'; }

// Example: "12,3" with caret 4 and maxDecimals 1; typing "4" gives "12,34", the point stands at 2,
// and 5 - 2 - 1 = 2 decimals, so the key is refused.
bool TooManyDecimals(QChar key, const NumberKeyInput& input)
{
    if (input.maxDecimals < 0 || key == u'\b')
        return false;
    const QString result = TextAfterTyping(key, input);
    const qsizetype point = result.indexOf(input.decimalPoint);
    return point >= 0 && result.size() - point - 1 > input.maxDecimals;
}

} // namespace

QString TextAfterTyping(QChar key, const NumberKeyInput& input)
{
    QString text = input.text;
    text.insert(input.caret, key);
    return text;
}

bool NumberKeyAccepted(QChar key, const NumberKeyInput& input)
{
    const bool known = key == u'\b' || key == u'-' || IsAsciiDigit(key) || key == input.decimalPoint;
    if (!known)
        return false;
    const QString& text = input.text;
    if (key == u',' && text.contains(u','))
        return false;
    if (key == u'.' && text.contains(u'.'))
        return false;
    if (key == u'-')
        return !text.contains(u'-') && input.caret == 0;
    // Nothing may stand in front of the sign.
    if (key != u'\b' && text.contains(u'-') && input.caret == 0)
        return false;
    return !TooManyDecimals(key, input);
}

} // namespace pelumo
