#pragma once
// Pages are recorded in hundredths of a millimetre, so that positions keep their precision
// and fonts get whole pixel sizes in that unit; a pixel size, unlike a point size, does not
// depend on the resolution of the device that records or replays the page.

#include <QFont>
#include <QPainter>
#include <QPicture>

namespace pelumo {

inline constexpr double kUnitsPerMm = 100.0;
inline constexpr double kMmPerPoint = 25.4 / 72.0;

inline double MmToUnits(double mm) { return mm * kUnitsPerMm; }

// The report's font description: family, size in points, weight.
struct ReportFont {
    QString family = QStringLiteral("Arial");
    double pointSize = 10.0;
    bool bold = false;

    // The font to paint with in page units.
    QFont PageFont() const;
    bool operator==(const ReportFont&) const = default;
};

// Draws a recorded page so that one millimetre of the page covers deviceUnitsPerMm units of
// the painter's device (pixels of a screen or image, dots of a printer).
void PlayPage(QPainter& painter, const QPicture& page, double deviceUnitsPerMm);

} // namespace pelumo
