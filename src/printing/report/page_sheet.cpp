/*
 * Paints one page of a store on a fixed-size widget: a dark offset rectangle as shadow, white
 * paper above it, and the recorded page scaled by pixels per millimetre.
 */
#include "printing/report/page_sheet.h"

#include <QPainter>

#include "printing/report/report_units.h"

namespace pelumo {

namespace {

constexpr int kShadow = 4;

} // namespace

TPageSheet::TPageSheet(QWidget* parent) : QWidget(parent)
{
    setAttribute(Qt::WA_OpaquePaintEvent, false);
}

void TPageSheet::Show(TPageStore* store, int n, QSize sheetSize, double pixelsPerMm)
{
    store_ = store;
    pageNumber_ = n;
    pixelsPerMm_ = pixelsPerMm;
    // The widget is kShadow pixels larger each way than the paper so the shadow, offset down and
    // right, fits inside it.
    setFixedSize(sheetSize + QSize(kShadow, kShadow));
    update();
}

void TPageSheet::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    const QRect paper(0, 0, width() - kShadow, height() - kShadow);
    painter.fillRect(paper.translated(kShadow, kShadow), QColor(0x50, 0x50, 0x50));
    painter.fillRect(paper, Qt::white);
    const QPicture* page = store_ ? store_->Page(pageNumber_) : nullptr;
    if (!page)
        return;
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setRenderHint(QPainter::TextAntialiasing);
    PlayPage(painter, *page, pixelsPerMm_);
}

} // namespace pelumo
