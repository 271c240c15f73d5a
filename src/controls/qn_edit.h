#pragma once
// TQnEdit: a plain edit whose text keeps its Alignment with and without the focus (the
// main window's read-only display of the supplier's reading date). SetMaxLength limits
// typing only; a text set by the program is shown whole.

#include <QLineEdit>

#include "controls/edit_properties.h"

namespace pelumo {

class TQnEdit : public QLineEdit {
    Q_OBJECT
public:
    explicit TQnEdit(QWidget* parent = nullptr) : QLineEdit(parent) {}

    void SetAlignment(TAlignment alignment);
    TAlignment Alignment() const { return alignment_; }
    void SetMaxLength(int length) { maxLength_ = length; }
    int MaxLength() const { return maxLength_; }

protected:
    void keyPressEvent(QKeyEvent* event) override;

private:
    int maxLength_ = 0;
    TAlignment alignment_ = TAlignment::taLeftJustify;
};

} // namespace pelumo
