#pragma once
// A band of a banded report: its kind, height, background, frame and labels. A child band
// is printed right after its parent band, wherever that is printed.

#include <QColor>
#include <QString>

#include <deque>
#include <functional>

#include "printing/report/report_label.h"

namespace pelumo {

enum class BandKind { PageHeader, Child, Detail, Summary };

class TReportBand {
    QString name_;
    BandKind kind_;

public:
    TReportBand(QString name, BandKind kind, double heightMm)
        : name_(std::move(name)), kind_(kind), height(heightMm) {}
    TReportBand(const TReportBand&) = delete;
    TReportBand& operator=(const TReportBand&) = delete;

    const QString& Name() const { return name_; }
    BandKind Kind() const { return kind_; }

    double height;                 // millimetres
    QColor color = Qt::white;
    FrameSides frame;
    // For a child band: the band it follows.
    TReportBand* parentBand = nullptr;
    // Called right before the band is printed.
    std::function<void()> BeforePrint;

    TReportLabel& AddLabel(const QString& name, double left, double top, double width,
                           double heightMm);
    // nullptr when the band has no label of that name.
    TReportLabel* Label(const QString& name);
    const std::deque<TReportLabel>& Labels() const { return labels_; }

    // Paints background, labels and frame with the band's top left at origin (page units);
    // width is the band's width in page units.
    void Paint(QPainter& painter, QPointF origin, double width, const PrintContext& context) const;

private:
    std::deque<TReportLabel> labels_;
};

} // namespace pelumo
