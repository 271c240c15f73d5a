#pragma once
// The published number properties of TCurrencyEdit and TCEdit: DisplayFormat, Value,
// PosColor and NegColor. Setting one to a different value reformats the edit at once.

#include <QColor>
#include <QString>

#include "controls/number_display.h"

namespace pelumo {

class NumberEditProperties {
public:
    void SetDisplayFormat(const QString& format);
    const QString& DisplayFormat() const { return number_.DisplayFormat; }
    void SetValue(double value);
    double Value() const { return number_.Value; }
    void SetPosColor(const QColor& color);
    QColor PosColor() const { return number_.PosColor; }
    void SetNegColor(const QColor& color);
    QColor NegColor() const { return number_.NegColor; }

protected:
    explicit NumberEditProperties(const QColor& posColor) : number_(posColor) {}
    virtual ~NumberEditProperties() = default;
    // Shows Value through DisplayFormat.
    virtual void Reformat() = 0;

    NumberDisplay number_;
};

} // namespace pelumo
