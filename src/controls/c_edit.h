#pragma once
// TCEdit: a numeric edit without a table. Value is shown through DisplayFormat
// ("#,##0.00") in the colour of its sign, aligned by Alignment with and without the focus;
// typing takes digits, one decimal separator with at most DecimalPlaces decimals and a
// leading "-"; leaving parses the text into Value and reformats. A text set with setText
// is shown unchanged (coloured by its sign) until the edit loses the focus once.

#include <QLineEdit>

#include "controls/edit_properties.h"
#include "controls/number_edit_properties.h"

namespace pelumo {

class TCEdit : public QLineEdit, public NumberEditProperties {
    Q_OBJECT
public:
    explicit TCEdit(QWidget* parent = nullptr);

    void SetAlignment(TAlignment alignment);
    TAlignment Alignment() const { return alignment_; }
    void SetDecimalPlaces(int places);
    int DecimalPlaces() const { return decimalPlaces_; }
    // Limits typing only (0: no limit); a text set by the program is shown whole.
    void SetMaxLength(int length) { maxLength_ = length; }
    int MaxLength() const { return maxLength_; }

protected:
    void keyPressEvent(QKeyEvent* event) override;
    void focusInEvent(QFocusEvent* event) override;
    void focusOutEvent(QFocusEvent* event) override;
    void paintEvent(QPaintEvent* event) override;
    void contextMenuEvent(QContextMenuEvent* event) override;

private:
    void Reformat() override;
    void TypeCharacter(QChar c);
    void PasteFiltered();

    TAlignment alignment_ = TAlignment::taLeftJustify;
    int decimalPlaces_ = 2;
    int maxLength_ = 0;
};

} // namespace pelumo
