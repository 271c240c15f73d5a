#pragma once
// What the numeric edits share: the value, its pattern, the parse of a typed text and the
// colour by sign (NegColor for a negative value or a text that sorts below "0", such as
// one that begins with "-"; PosColor otherwise).

#include <QColor>
#include <QString>

class QWidget;

namespace pelumo {

class NumberDisplay {
public:
    explicit NumberDisplay(const QColor& posColor) : PosColor(posColor) {}

    QString DisplayFormat;
    double Value = 0;
    QColor PosColor;
    QColor NegColor = Qt::red;

    // Value rendered through DisplayFormat, without blanks around it.
    QString Formatted() const;
    // Reads text into Value; a text that is no number beeps and keeps Value.
    bool Parse(const QString& text);
    QColor ColourFor(const QString& text) const;
    // Sets the text colour of edit for its text.
    void ApplyColour(QWidget& edit, const QString& text) const;
};

} // namespace pelumo
