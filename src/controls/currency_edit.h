#pragma once
// TCurrencyEdit: a bound edit (TTzEdit) for numbers. Unfocused it shows Value through
// DisplayFormat ("#,##0.00" gives "1.234,50"; "#,##" shows nothing for zero), red
// (NegColor) when negative, PosColor otherwise. Focused it takes digits, one decimal
// separator and a leading "-" only; leaving parses the text into Value and writes the
// field. Setting DisplayFormat, Value or the colours reformats at once; setting the text
// directly does not (until the edit loses the focus once).

#include <QColor>

#include "controls/number_edit_properties.h"
#include "controls/tz_edit.h"

namespace pelumo {

class TCurrencyEdit : public TTzEdit, public NumberEditProperties {
    Q_OBJECT
public:
    explicit TCurrencyEdit(QWidget* parent = nullptr);


    void DataChange() override;

protected:
    void keyPressEvent(QKeyEvent* event) override;
    void focusInEvent(QFocusEvent* event) override;
    void focusOutEvent(QFocusEvent* event) override;
    void paintEvent(QPaintEvent* event) override;
    void EnterEdit() override;
    void TypeCharacter(QChar c) override;

private:
    void Reformat() override;
    bool HasNoRecord() const;
    // Parses the text into Value and shows Value plainly ("1234,5").
    void ParseToPlain();
    // The text without the selection and without thousands separators, and the caret
    // kept on the same digit.
    QString TextForTyping(int& caret) const;
    void Backspace();

};

} // namespace pelumo
