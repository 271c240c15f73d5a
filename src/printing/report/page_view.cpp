/*
 * Shows one page of a store in a scroll area: the widget is a TPageSheet centred on a dark
 * background, and UpdateSheet recomputes its pixel size from the paper size and zoom whenever
 * page, zoom, store or, for fitted modes, the viewport size changes. The store's signals are
 * relayed: a new page repaints the sheet only when it is the page shown, and replaced pages send
 * the view back to page 1.
 */
#include "printing/report/page_view.h"

#include <QResizeEvent>
#include <QScrollBar>

#include <algorithm>
#include <cmath>

#include "printing/report/page_sheet.h"
#include "printing/report/page_store.h"

namespace pelumo {

namespace {

// Room around the sheet on the desk, in pixels.
constexpr int kDeskMargin = 16;

} // namespace

TQRPreview::TQRPreview(QWidget* parent) : QScrollArea(parent), sheet_(new TPageSheet)
{
    setObjectName(QStringLiteral("QRPreview1"));
    setAccessibleName(QStringLiteral("Seitenansicht"));
    setBackgroundRole(QPalette::Dark);
    setAlignment(Qt::AlignCenter);
    setWidget(sheet_);
    UpdateSheet();
}

void TQRPreview::SetPageStore(TPageStore* store)
{
    // Only this view's connections to the old store are removed, so its lambdas no longer fire for
    // a store that is not shown.
    if (store_)
        disconnect(store_, nullptr, this, nullptr);
    store_ = store;
    if (store_) {
        connect(store_, &TPageStore::PageAvailable, this, [this](int count) {
            if (count == pageNumber_)
                sheet_->update();
            emit PageAvailable(count);
        });
        connect(store_, &TPageStore::PagesReplaced, this, [this] {
            pageNumber_ = 1;
            UpdateSheet();
            emit PagesReplaced();
        });
    }
    pageNumber_ = 1;
    UpdateSheet();
}

void TQRPreview::SetPageNumber(int n)
{
    pageNumber_ = n;
    UpdateSheet();
    // A new page starts at its top; the horizontal scroll position is kept.
    verticalScrollBar()->setValue(0);
}

void TQRPreview::SetZoom(int percent)
{
    mode_ = ZoomMode::Percent;
    percent_ = percent;
    UpdateSheet();
}

void TQRPreview::SetZoomMode(ZoomMode mode)
{
    mode_ = mode;
    UpdateSheet();
}

QSizeF TQRPreview::PaperMm() const
{
    // Before the first page is known the desk shows an empty A4 sheet.
    return store_ && store_->PageSizeMm().isValid() ? store_->PageSizeMm() : QSizeF(210, 297);
}

double TQRPreview::PixelsPerMm() const
{
    const QSizeF paper = PaperMm();
    const QSize room = viewport()->size() - QSize(2 * kDeskMargin, 2 * kDeskMargin);
    switch (mode_) {
    case ZoomMode::PageWidth:
        // A sheet wider than high still needs the scroll bar beside it.
        return std::max(1, room.width() - verticalScrollBar()->sizeHint().width()) / paper.width();
    case ZoomMode::WholePage:
        return std::min(std::max(1, room.width()) / paper.width(),
                        std::max(1, room.height()) / paper.height());
    case ZoomMode::Percent:
        break;
    }
    // Percent maps the paper to its real size on screen: 100 % at 96 dpi gives 96 / 25.4 ≈ 3.78
    // pixels per millimetre, so 210 mm of width is about 794 pixels.
    return percent_ / 100.0 * logicalDpiX() / 25.4;
}

void TQRPreview::resizeEvent(QResizeEvent* event)
{
    QScrollArea::resizeEvent(event);
    // A percentage does not depend on the viewport, so only fitted modes are redone on resize.
    if (mode_ != ZoomMode::Percent)
        UpdateSheet();
}

void TQRPreview::UpdateSheet()
{
    const QSizeF paper = PaperMm();
    const double pixelsPerMm = PixelsPerMm();
    const QSize size(static_cast<int>(std::lround(paper.width() * pixelsPerMm)),
                     static_cast<int>(std::lround(paper.height() * pixelsPerMm)));
    sheet_->Show(store_, pageNumber_, size, pixelsPerMm);
}

} // namespace pelumo
