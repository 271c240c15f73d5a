#pragma once
// Reads back what a recorded page prints: every text with its position on the page, by
// replaying the page onto a device that only takes notes.

#include <QPaintDevice>
#include <QPaintEngine>
#include <QPainter>
#include <QPicture>
#include <QStringList>

#include <vector>

#include "printing/report/report_units.h"

namespace testsupport {

struct PrintedText {
    QString text;
    QPointF position;   // millimetres from the sheet's top left
};

class TextNotes : public QPaintEngine {
public:
    std::vector<PrintedText> texts;
    int fills = 0;

    bool begin(QPaintDevice*) override { return true; }
    bool end() override { return true; }
    void updateState(const QPaintEngineState&) override {}
    void drawPixmap(const QRectF&, const QPixmap&, const QRectF&) override {}
    void drawPolygon(const QPointF*, int, PolygonDrawMode) override {}
    void drawRects(const QRectF*, int) override { ++fills; }
    void drawLines(const QLineF*, int) override {}
    void drawPath(const QPainterPath&) override {}
    Type type() const override { return User; }
    void drawTextItem(const QPointF& p, const QTextItem& item) override
    {
        const QPointF onPage = painter()->transform().map(p);
        texts.push_back({item.text(), onPage / kPixelsPerMm});
    }

    // The notes device replays pages at this resolution.
    static constexpr double kPixelsPerMm = 10.0;
};

class NotesDevice : public QPaintDevice {
public:
    QPaintEngine* paintEngine() const override { return &engine_; }
    TextNotes& Notes() { return engine_; }

protected:
    int metric(PaintDeviceMetric metric) const override
    {
        switch (metric) {
        case PdmWidth: case PdmHeight: return 100000;
        case PdmWidthMM: case PdmHeightMM: return 10000;
        case PdmDpiX: case PdmDpiY: case PdmPhysicalDpiX: case PdmPhysicalDpiY: return 254;
        case PdmDepth: return 32;
        case PdmNumColors: return 1 << 24;
        case PdmDevicePixelRatio: return 1;
        case PdmDevicePixelRatioScaled: return static_cast<int>(devicePixelRatioFScale());
        default: return 0;
        }
    }

private:
    mutable TextNotes engine_;
};

// The texts of a page, in the order they were printed.
inline std::vector<PrintedText> TextsOf(const QPicture& page)
{
    NotesDevice device;
    QPainter painter(&device);
    pelumo::PlayPage(painter, page, TextNotes::kPixelsPerMm);
    painter.end();
    return device.Notes().texts;
}

inline QStringList PlainTextsOf(const QPicture& page)
{
    QStringList list;
    for (const auto& t : TextsOf(page))
        list << t.text;
    return list;
}

} // namespace testsupport
