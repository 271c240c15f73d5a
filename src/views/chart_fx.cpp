/*
 * TChartFX is a chart widget that keeps one ChartData and draws it through PaintChart on screen,
 * into an image for the clipboard and on a printer. Every setter writes the data and then calls
 * Changed, which repaints only while no load is open. A caller that brackets many point writes
 * between OpenData and CloseData therefore gets one repaint at the end. Point getters return
 * defaults for an out-of-range index, while point setters grow the list.
 */
#include "views/chart_fx.h"

#include <QApplication>
#include <QClipboard>
#include <QHelpEvent>
#include <QLocale>
#include <QPainter>
#include <QPrinter>
#include <QToolTip>

#include <cmath>

#include "views/chart_geometry.h"
#include "views/chart_painter.h"

namespace pelumo {

namespace {

// Values of the text copy: at most four decimals, no trailing zeros, no group separators.
QString ValueText(double value)
{
    QLocale locale;
    locale.setNumberOptions(QLocale::OmitGroupSeparator);
    // Rounding to four decimals, then replacing a zero result with 0.0, keeps negative zero from
    // showing as -0: -0.00001 gives 0, and 12.345678 gives 12.3457.
    const double rounded = std::round(value * 10000) / 10000;
    return locale.toString(rounded == 0 ? 0.0 : rounded, 'f', QLocale::FloatingPointShortest);
}

constexpr int kMaxPoints = 1 << 20;   // far above any reading file

} // namespace

TChartFX::TChartFX(QWidget* parent) : QWidget(parent)
{
    setObjectName(QStringLiteral("Chart1"));
    setAccessibleName(QStringLiteral("Chart1"));
    setFocusPolicy(Qt::StrongFocus);
    setAttribute(Qt::WA_OpaquePaintEvent);
    setMinimumSize(200, 150);
}

void TChartFX::SetType_(std::uint16_t type)
{
    data_.type = type;
    Changed();
}

void TChartFX::SetGrid(int grid)
{
    data_.grid = grid;
    Changed();
}

void TChartFX::SetChart3D(bool on)
{
    data_.type = on ? (data_.type | charttype::k3D) : (data_.type & ~charttype::k3D);
    Changed();
}

int TChartFX::OpenData(int kind, std::int32_t, std::int32_t)
{
    // A value load drops all points, while a label load keeps values and colours and clears only
    // the texts. Each accepted load raises the open count; any other kind returns 0 without
    // counting.
    if (kind == kLoadValues) {
        data_.points.clear();
    } else if (kind == kLoadLabels) {
        for (ChartPoint& point : data_.points) {
            point.label.clear();
            point.legend.clear();
        }
    } else {
        return 0;
    }
    ++openLoads_;
    return 1;
}

bool TChartFX::CloseData(int kind)
{
    // The count tracks open loads, not their kinds; Changed repaints only once the last one
    // closes.
    if ((kind != kLoadValues && kind != kLoadLabels) || openLoads_ == 0)
        return false;
    --openLoads_;
    Changed();
    return true;
}

ChartPoint& TChartFX::PointForWriting(int point)
{
    // The index is clamped into 0 to kMaxPoints-1, so a negative index writes point 0. Gaps are
    // filled with value 0 in kCreditBlue, so writing point 5 into an empty chart creates six
    // points.
    const auto index = static_cast<std::size_t>(std::clamp(point, 0, kMaxPoints - 1));
    if (index >= data_.points.size())
        data_.points.resize(index + 1, ChartPoint{0, kCreditBlue, {}, {}});
    return data_.points[index];
}

const ChartPoint* TChartFX::PointOrNull(int point) const
{
    return point >= 0 && point < PointCount() ? &data_.points[static_cast<std::size_t>(point)] : nullptr;
}

double TChartFX::PointValue(int point) const
{
    const ChartPoint* p = PointOrNull(point);
    return p ? p->value : 0;
}

void TChartFX::SetPointValue(int point, double value)
{
    PointForWriting(point).value = value;
    Changed();
}

QColor TChartFX::PointColor(int point) const
{
    const ChartPoint* p = PointOrNull(point);
    return p ? p->colour : QColor();
}

void TChartFX::SetPointColor(int point, const QColor& colour)
{
    PointForWriting(point).colour = colour;
    Changed();
}

QString TChartFX::PointLabel(int point) const
{
    const ChartPoint* p = PointOrNull(point);
    return p ? p->label : QString();
}

void TChartFX::SetPointLabel(int point, const QString& label)
{
    PointForWriting(point).label = label;
    Changed();
}

QString TChartFX::PointLegend(int point) const
{
    const ChartPoint* p = PointOrNull(point);
    return p ? p->legend : QString();
}

void TChartFX::SetPointLegend(int point, const QString& legend)
{
    PointForWriting(point).legend = legend;
    Changed();
}

double TChartFX::AxisLimit(int which) const
{
    // 0 names the lower limit; any other number names the upper.
    return which == 0 ? data_.lowerLimit : data_.upperLimit;
}

void TChartFX::SetAxisLimit(int which, double value)
{
    (which == 0 ? data_.lowerLimit : data_.upperLimit) = value;
    Changed();
}

QString TChartFX::Title(int slot) const
{
    return slot >= 0 && slot < kTitleSlots ? data_.titles[slot] : QString();
}

void TChartFX::SetTitle(int slot, const QString& text)
{
    // A slot outside 0 to kTitleSlots-1 is ignored, with no repaint.
    if (slot < 0 || slot >= kTitleSlots)
        return;
    data_.titles[slot] = text;
    Changed();
}

void TChartFX::Changed()
{
    if (openLoads_ == 0)
        update();
}

QImage TChartFX::Picture(QSize size) const
{
    // An empty size falls back to the widget's size; the image is filled first because a newly
    // created QImage holds undefined pixels.
    if (size.isEmpty())
        size = this->size();
    QImage image(size, QImage::Format_RGB32);
    image.fill(palette().color(QPalette::Window));
    QPainter painter(&image);
    painter.setRenderHint(QPainter::Antialiasing);
    PaintChart(painter, data_, QRectF(QPointF(0, 0), QSizeF(size)));
    return image;
}

QString TChartFX::DataText() const
{
    const QString valueTitle = data_.titles[kValueAxisTitle].isEmpty() ? QStringLiteral("Wert")
                                                                        : data_.titles[kValueAxisTitle];
    // Rows are tab-separated with CRLF line ends, and each row prefers the legend over the label.
    QString text = QStringLiteral("Ablesung\t") + valueTitle + QStringLiteral("\r\n");
    for (const ChartPoint& point : data_.points) {
        const QString& label = point.legend.isEmpty() ? point.label : point.legend;
        text += label + QLatin1Char('\t') + ValueText(point.value) + QStringLiteral("\r\n");
    }
    return text;
}

void TChartFX::CopyPicture() const
{
    QApplication::clipboard()->setImage(Picture());
}

void TChartFX::CopyData() const
{
    QApplication::clipboard()->setText(DataText());
}

bool TChartFX::Print(QPrinter& printer) const
{
    QPainter painter;
    if (!painter.begin(&printer))
        return false;
    // The chart keeps the proportions it has on screen and fills the page's width or height.
    const QRectF page = printer.pageLayout().paintRectPixels(printer.resolution());
    // A widget of zero size is printed as 1000 by 650. Example: a page of 2000 by 3000 pixels and
    // a widget of 1000 by 650 give scale min(2, 4.6) = 2, so the chart is drawn 2000 by 1300, with
    // a horizontal offset of 0, at the top of the page.
    const QSizeF logical = QSizeF(size()).isEmpty() ? QSizeF(1000, 650) : QSizeF(size());
    const double scale = std::min(page.width() / logical.width(), page.height() / logical.height());
    painter.translate((page.width() - logical.width() * scale) / 2, 0);
    painter.scale(scale, scale);
    painter.setRenderHint(QPainter::Antialiasing);
    PaintChart(painter, data_, QRectF(QPointF(0, 0), logical));
    return painter.end();
}

void TChartFX::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    // WA_OpaquePaintEvent stops Qt from clearing the background, so it is filled here.
    painter.fillRect(rect(), palette().color(QPalette::Window));
    PaintChart(painter, data_, QRectF(rect()));
}

bool TChartFX::event(QEvent* event)
{
    if (event->type() != QEvent::ToolTip)
        return QWidget::event(event);
    auto* help = static_cast<QHelpEvent*>(event);
    const ChartGeometry geometry = LayoutChart(data_, QRectF(rect()));
    // Only the plot's vertical band counts, from below the depth offset down to the bottom;
    // anywhere else point is -1.
    const int point = help->pos().y() >= geometry.plot.top() + geometry.depth.y() &&
                              help->pos().y() <= geometry.plot.bottom()
                          ? geometry.PointAt(help->pos().x())
                          : -1;
    if (point >= 0) {
        const ChartPoint& p = data_.points[static_cast<std::size_t>(point)];
        const QString name = p.legend.isEmpty() ? p.label : p.legend;
        QToolTip::showText(help->globalPos(), name + QLatin1Char('\n') + ValueText(p.value), this);
    } else if (!toolTip().isEmpty()) {
        QToolTip::showText(help->globalPos(), toolTip(), this);
    } else {
        QToolTip::hideText();
        event->ignore();
    }
    return true;
}

} // namespace pelumo
