#pragma once
// The chart control of the chart tab ("Chart1"): points with values, colours and labels,
// three titles, value axis limits, area, bar or line drawing, flat or with depth; it copies
// itself as a picture or as text and prints itself.

#include <QImage>
#include <QWidget>

#include <cstdint>

#include "views/chart_data.h"

class QPrinter;

namespace pelumo {

// Colours as the program hands them to the chart.
inline const QColor kCreditBlue(0x00, 0x00, 0xFF);
inline const QColor kBackPaymentRed(0xFF, 0x00, 0x00);

// What OpenData and CloseData load.
inline constexpr int kLoadValues = 1;
inline constexpr int kLoadLabels = 3;

class TChartFX : public QWidget {
    Q_OBJECT
public:
    explicit TChartFX(QWidget* parent = nullptr);

    std::uint16_t Type_() const { return data_.type; }
    void SetType_(std::uint16_t type);
    int Grid() const { return data_.grid; }
    void SetGrid(int grid);
    bool Chart3D() const { return data_.Is3D(); }
    void SetChart3D(bool on);

    // Loading: OpenData(kLoadValues, ...) starts a new set of points, OpenData(kLoadLabels,
    // ...) clears their labels; the drawing waits until every open load is closed.
    int OpenData(int kind, std::int32_t a, std::int32_t b);
    bool CloseData(int kind);
    // True between an OpenData and its CloseData: the chart waits with drawing.
    bool Loading() const { return openLoads_ > 0; }

    int PointCount() const { return static_cast<int>(data_.points.size()); }
    double PointValue(int point) const;
    void SetPointValue(int point, double value);
    QColor PointColor(int point) const;
    void SetPointColor(int point, const QColor& colour);
    QString PointLabel(int point) const;
    void SetPointLabel(int point, const QString& label);
    QString PointLegend(int point) const;
    void SetPointLegend(int point, const QString& legend);
    // which 0: lower limit of the value axis, 1: upper limit.
    double AxisLimit(int which) const;
    void SetAxisLimit(int which, double value);
    QString Title(int slot) const;
    void SetTitle(int slot, const QString& text);

    const ChartData& Data() const { return data_; }

    // The chart as a picture of the given size (the widget's size when empty).
    QImage Picture(QSize size = {}) const;
    // The points as text: a title line, then one line per point, label and value
    // separated by a tab, values with the locale's decimal comma.
    QString DataText() const;
    void CopyPicture() const;
    void CopyData() const;
    // Prints the chart on one page of the printer.
    bool Print(QPrinter& printer) const;

protected:
    void paintEvent(QPaintEvent* event) override;
    bool event(QEvent* event) override;

private:
    ChartPoint& PointForWriting(int point);
    const ChartPoint* PointOrNull(int point) const;
    void Changed();

    ChartData data_;
    int openLoads_ = 0;
};

} // namespace pelumo
