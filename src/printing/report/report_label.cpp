/*
 * Turns one label's settings into drawing on a recorded page. PrintedText picks the caption or the
 * system text, AreaOnPage turns millimetres into page units and resizes auto-sized labels, and
 * Paint chooses a font that may be shrunk, then draws the text and the frame rules. The page font
 * and its metrics are cached in mutable members together with the ReportFont they were made from,
 * so PageFont must run before the cached metrics are read. Painter state is changed only when it
 * differs, because each change is recorded.
 */
#include "printing/report/report_label.h"

#include <QFontMetricsF>
#include <QPainter>

namespace pelumo {

namespace {

// Frame lines are thin rules of 0.2 mm.
constexpr double kFrameWidthMm = 0.2;
// A shrunk text keeps this much room to the label's sides together.
constexpr double kShrinkPaddingMm = 0.8;

// The advance counts trailing blanks, which keep right-aligned numbers off the rule.
double TextWidth(const QFontMetricsF& metrics, const QString& text)
{
    return metrics.horizontalAdvance(text);
}

double TextLeft(const QRectF& area, double textWidth, Qt::Alignment alignment)
{
    // Right alignment wins over centring, and the left edge is the fallback; for example, a
    // centred text 2000 units wide in an area from 1000 that is 5000 wide starts at 1000 + 1500 =
    // 2500.
    if (alignment & Qt::AlignRight)
        return area.right() - textWidth;
    if (alignment & Qt::AlignHCenter)
        return area.left() + (area.width() - textWidth) / 2;
    return area.left();
}

double Baseline(const QRectF& area, const QFontMetricsF& metrics, Qt::Alignment alignment)
{
    // Centring places the whole line height in the middle, then moves down by the ascent; for
    // example, top 0, height 1000, line height 400 and ascent 320 give a baseline at 300 + 320 =
    // 620.
    if (alignment & Qt::AlignVCenter)
        return area.top() + (area.height() - metrics.height()) / 2 + metrics.ascent();
    if (alignment & Qt::AlignBottom)
        return area.bottom() - metrics.descent();
    return area.top() + metrics.ascent();
}

} // namespace

QString TReportLabel::PrintedText(const PrintContext& context) const
{
    // SystemData::None leaves the switch and falls through to the caption below.
    switch (system) {
    case SystemData::DateTime: return context.dateTimeText;
    case SystemData::PageNumber: return QString::number(context.pageNumber);
    case SystemData::None: break;
    }
    return Caption;
}

QRectF TReportLabel::AreaOnPage(QPointF origin, const PrintContext& context) const
{
    // Each millimetre is 100 units, so a label at left 10 mm on a band at x 500 starts at 1500.
    QRectF area(origin.x() + MmToUnits(left), origin.y() + MmToUnits(top), MmToUnits(width),
                MmToUnits(height));
    if (!autoSize)
        return area;
    // The width comes from the cached full-size metrics, so an auto-sized label is measured before
    // any shrinking.
    const double textWidth = TextWidth(Metrics(), PrintedText(context));
    // A right-aligned label keeps its right edge and grows to the left; for example, a right edge
    // at 6000 and a text 2000 wide give a left edge of 4000.
    if (alignment & Qt::AlignRight)
        area.setLeft(area.right() - textWidth);
    else
        area.setWidth(textWidth);
    return area;
}

void TReportLabel::Paint(QPainter& painter, QPointF origin, const PrintContext& context) const
{
    const QRectF area = AreaOnPage(origin, context);
    const QString text = PrintedText(context);
    const QFont pageFont = FontFor(text, area);
    // The label counts as shrunk only when the pixel size really changed, so a shrink that rounds
    // back to the same size reuses the cached metrics.
    const bool shrunk = pageFont.pixelSize() != PageFont().pixelSize();
    const std::optional<QFontMetricsF> shrunkMetrics =
        shrunk ? std::optional<QFontMetricsF>(pageFont) : std::nullopt;
    const QFontMetricsF& metrics = shrunk ? *shrunkMetrics : Metrics();
    // Every change of state is recorded into the page, so the font is set only when it
    // changes, and text and rules share one pen.
    if (painter.font() != pageFont)
        painter.setFont(pageFont);
    UseRulePen(painter);
    // Position and width use the metrics of the font actually printed, so a shrunk text is still
    // aligned by its real width.
    painter.drawText(QPointF(TextLeft(area, TextWidth(metrics, text), alignment),
                             Baseline(area, metrics, alignment)),
                     text);
    // The frame follows the area, which for an auto-sized label is the width of the text.
    PaintFrame(painter, area, frame);
}

const QFont& TReportLabel::PageFont() const
{
    // Assigning a different ReportFont to font makes the next call rebuild both font and metrics,
    // and the metrics are always made together with the font.
    if (!pageFont_ || !(cachedFor_ == font)) {
        cachedFor_ = font;
        pageFont_ = font.PageFont();
        metrics_.emplace(*pageFont_);
    }
    return *pageFont_;
}

const QFontMetricsF& TReportLabel::Metrics() const
{
    // Called only for its side effect of filling metrics_.
    PageFont();
    return *metrics_;
}

QFont TReportLabel::FontFor(const QString& text, const QRectF& area) const
{
    QFont pageFont = PageFont();
    if (!shrinkToFit)
        return pageFont;
    // Room is the label width less 80 units of padding.
    const double room = area.width() - MmToUnits(kShrinkPaddingMm);
    const double needed = TextWidth(Metrics(), text);
    // A label no wider than the padding keeps its full size.
    if (needed > room && room > 0)
        pageFont.setPixelSize(static_cast<int>(pageFont.pixelSize() * room / needed));
    return pageFont;
}

void UseRulePen(QPainter& painter)
{
    // The pen is 20 units wide and is built once.
    static const QPen rule(Qt::black, MmToUnits(kFrameWidthMm), Qt::SolidLine, Qt::SquareCap);
    if (painter.pen() != rule)
        painter.setPen(rule);
}

void PaintFrame(QPainter& painter, const QRectF& rect, const FrameSides& sides)
{
    // With no side chosen, nothing is drawn and no pen change is recorded.
    if (!sides.Any())
        return;
    UseRulePen(painter);
    if (sides.left)
        painter.drawLine(rect.topLeft(), rect.bottomLeft());
    if (sides.top)
        painter.drawLine(rect.topLeft(), rect.topRight());
    if (sides.right)
        painter.drawLine(rect.topRight(), rect.bottomRight());
    if (sides.bottom)
        painter.drawLine(rect.bottomLeft(), rect.bottomRight());
}

} // namespace pelumo
