/*
 * Drives the runs of a banded report. StartRun clears the page store and creates a
 * TReportComposer; each ProduceNextPage asks it for one page until it reports the end, when
 * FinishRun drops it and marks the store finished. Prepare loops to the end at once. Preview
 * produces the first page directly, then lets a zero-interval timer call ProduceSomePages from the
 * event loop while OnPreview shows the window.
 */
#include "printing/report/banded_report.h"

#include <QElapsedTimer>
#include <QPageSize>

#include "printing/report/report_composer.h"

namespace pelumo {

namespace {

// While the preview is open, pages are produced in slices of this many milliseconds so the
// window stays responsive.
constexpr int kSliceMs = 30;

} // namespace

TBandedReport::TBandedReport(QObject* parent)
    : QObject(parent),
      page(QPageSize(QPageSize::A4), QPageLayout::Portrait, QMarginsF(10, 10, 10, 10),
           QPageLayout::Millimeter)
{
    // Single shot with interval 0: each slice rearms the timer itself, so input is handled between
    // slices and a stopped run stays stopped.
    stepTimer_.setSingleShot(true);
    stepTimer_.setInterval(0);
    connect(&stepTimer_, &QTimer::timeout, this, &TBandedReport::ProduceSomePages);
}

TBandedReport::~TBandedReport() = default;

TReportBand& TBandedReport::AddBand(const QString& name, BandKind kind, double heightMm)
{
    return bands_.emplace_back(name, kind, heightMm);
}

TReportBand& TBandedReport::AddChildBand(const QString& name, TReportBand& parent, double heightMm)
{
    TReportBand& child = bands_.emplace_back(name, BandKind::Child, heightMm);
    child.parentBand = &parent;
    return child;
}

double TBandedReport::BandWidthMm() const
{
    return page.paintRect(QPageLayout::Millimeter).width();
}

void TBandedReport::Prepare()
{
    StartRun();
    CompleteRun();
}

bool TBandedReport::Preview()
{
    StartRun();
    // A false first page means the run has already ended and FinishRun has run, so there is
    // nothing to stop.
    if (!ProduceNextPage())
        return false;
    stepTimer_.start();
    if (OnPreview)
        OnPreview(*this);
    // Pages still owed when the preview closes are no longer wanted.
    StopRun();
    return true;
}

void TBandedReport::StopRun()
{
    stepTimer_.stop();
    composer_.reset();
}

void TBandedReport::CompleteRun()
{
    stepTimer_.stop();
    while (ProduceNextPage()) {
    }
}

void TBandedReport::StartRun()
{
    stepTimer_.stop();
    pages_.SetTitle(title);
    pages_.SetPageSizeMm(page.fullRect(QPageLayout::Millimeter).size());
    pages_.Clear();
    if (BeforePrint)
        BeforePrint();
    composer_ = std::make_unique<TReportComposer>(*this);
}

bool TBandedReport::ProduceNextPage()
{
    if (!composer_)
        return false;
    if (composer_->ProduceNextPage())
        return true;
    FinishRun();
    return false;
}

void TBandedReport::FinishRun()
{
    composer_.reset();
    pages_.SetFinished();
}

void TBandedReport::ProduceSomePages()
{
    QElapsedTimer slice;
    slice.start();
    // At least one page is produced per call; with 10 ms pages three go in one slice (0, 10 and 20
    // ms are below 30). When the run ends the timer is not restarted.
    while (slice.elapsed() < kSliceMs) {
        if (!ProduceNextPage())
            return;
    }
    stepTimer_.start();
}

} // namespace pelumo
