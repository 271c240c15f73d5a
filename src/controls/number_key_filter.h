#pragma once
// Which typed characters a numeric edit takes: digits, "-" only in front and only once,
// one decimal separator, nothing in front of the sign; optionally at most a number of
// decimals. Shared by TCurrencyEdit and TCEdit; works on plain texts so it can be checked
// case by case.

#include <QChar>
#include <QString>

namespace pelumo {

struct NumberKeyInput {
    // The edit's text before the key without its selection (a typed character replaces
    // the selection), and the place where the character goes.
    QString text;
    int caret = 0;
    QChar decimalPoint = u',';
    int maxDecimals = -1;      // -1: no limit (TCurrencyEdit); TCEdit: DecimalPlaces
};

// True when the character (backspace as u'\b') may go into the text.
bool NumberKeyAccepted(QChar key, const NumberKeyInput& input);

// The text after inserting key at the caret.
QString TextAfterTyping(QChar key, const NumberKeyInput& input);

} // namespace pelumo
