/*
 * Draws recorded pages onto a paged paint device, scaling page millimetres to device units, and
 * sets up a PDF writer whose sheet matches the store's page size before handing it to PaintPages.
 */
#include "printing/report/page_output.h"

#include <QDir>
#include <QPagedPaintDevice>
#include <QPainter>
#include <QPdfWriter>

#include <algorithm>

#include "printing/report/page_store.h"
#include "printing/report/report_units.h"

namespace pelumo {

namespace {

constexpr int kPdfResolution = 600;

// The smaller of the two scales keeps the page's proportions, so a sheet slightly larger one way
// than the page leaves a strip empty instead of stretching the drawing.
double DeviceUnitsPerMm(const QPagedPaintDevice& device, QSizeF pageMm)
{
    return std::min(device.width() / pageMm.width(), device.height() / pageMm.height());
}

// Paper sizes are named upright; a sheet wider than high is that paper turned.
QPageLayout SheetLayout(QSizeF sheetMm)
{
    // For example a 297 × 210 mm sheet becomes paper of 210 × 297 mm turned to landscape.
    const bool landscape = sheetMm.width() > sheetMm.height();
    const QSizeF upright = landscape ? sheetMm.transposed() : sheetMm;
    return QPageLayout(QPageSize(upright, QPageSize::Millimeter),
                       landscape ? QPageLayout::Landscape : QPageLayout::Portrait, QMarginsF(),
                       QPageLayout::Millimeter);
}

} // namespace

bool PaintPages(QPagedPaintDevice& device, const TPageStore& store, int first, int last,
                const std::function<bool()>& aborted)
{
    QPainter painter;
    if (!painter.begin(&device))
        return false;
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setRenderHint(QPainter::TextAntialiasing);
    const double unitsPerMm = DeviceUnitsPerMm(device, store.PageSizeMm());
    // A missing page ends the output early, so a last beyond PageCount() gives only the pages that
    // exist; newPage comes before every page but the first, so no blank sheet trails.
    for (int n = first; n <= last; ++n) {
        const QPicture* page = store.Page(n);
        if (!page)
            break;
        if (n > first)
            device.newPage();
        PlayPage(painter, *page, unitsPerMm);
        // The check comes after drawing, so the current page is finished before stopping.
        if (aborted && aborted())
            break;
    }
    return painter.end();
}

bool SavePdf(const TPageStore& store, const QString& fileName, QString& message)
{
    const QString shown = QDir::toNativeSeparators(fileName);
    // An empty store is refused before the PDF writer is created.
    if (store.PageCount() < 1) {
        message = QStringLiteral("Die Liste hat keine Seite, die gespeichert werden kann.");
        return false;
    }
    QPdfWriter pdf(fileName);
    pdf.setResolution(kPdfResolution);
    pdf.setTitle(store.Title());
    pdf.setCreator(QStringLiteral("Pelumo"));
    pdf.setPageLayout(SheetLayout(store.PageSizeMm()));
    if (!PaintPages(pdf, store, 1, store.PageCount())) {
        message = QStringLiteral("Die PDF-Datei \"%1\" kann nicht geschrieben werden.").arg(shown);
        return false;
    }
    return true;
}

} // namespace pelumo
