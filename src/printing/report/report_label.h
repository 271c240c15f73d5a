#pragma once
// A text label on a band: position and size in millimetres from the band's top left,
// alignment, auto-size, font and frame lines. A system label shows the current date and
// time or the page number instead of its caption.

#include <QFont>
#include <QFontMetricsF>
#include <QRectF>
#include <QString>
#include <Qt>

#include <optional>

#include "printing/report/report_units.h"

class QPainter;

namespace pelumo {

struct FrameSides {
    bool left = false;
    bool top = false;
    bool right = false;
    bool bottom = false;

    static FrameSides All() { return {true, true, true, true}; }
    static FrameSides RightOnly() { return {false, false, true, false}; }
    bool Any() const { return left || top || right || bottom; }
};

enum class SystemData { None, DateTime, PageNumber };

// What a label needs to know about the page it is printed on.
struct PrintContext {
    int pageNumber = 1;
    QString dateTimeText;
};

class TReportLabel {
    QString name_;

public:
    TReportLabel(QString name, double left, double top, double width, double height)
        : name_(std::move(name)), left(left), top(top), width(width), height(height) {}

    const QString& Name() const { return name_; }

    QString Caption;
    double left, top, width, height;          // millimetres
    Qt::Alignment alignment = Qt::AlignLeft | Qt::AlignTop;
    bool autoSize = false;
    // A text wider than the label is printed in a smaller size instead of running over
    // the neighbouring label.
    bool shrinkToFit = false;
    ReportFont font;
    FrameSides frame;
    SystemData system = SystemData::None;

    // The text printed on the given page.
    QString PrintedText(const PrintContext& context) const;
    // The label's area in page units on a band whose top left is at origin (units); an
    // auto-sized label takes the width of its text, growing away from its alignment side.
    QRectF AreaOnPage(QPointF origin, const PrintContext& context) const;
    void Paint(QPainter& painter, QPointF origin, const PrintContext& context) const;

private:
    QFont FontFor(const QString& text, const QRectF& area) const;
    // The page font and its metrics, made once per font: lines are printed by the
    // thousand with the same few fonts.
    const QFont& PageFont() const;
    const QFontMetricsF& Metrics() const;

    mutable ReportFont cachedFor_;
    mutable std::optional<QFont> pageFont_;
    mutable std::optional<QFontMetricsF> metrics_;
};

// Black text and frame lines of 0.2 mm are drawn with this one pen.
void UseRulePen(QPainter& painter);
// Draws the chosen sides of rect (page units) as frame lines.
void PaintFrame(QPainter& painter, const QRectF& rect, const FrameSides& sides);

} // namespace pelumo
