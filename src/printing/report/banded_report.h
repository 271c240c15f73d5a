#pragma once
// A banded report: page settings, bands and the callbacks that fill them. Producing the
// report lays the bands out on pages (page header and its child bands on every page, one
// detail band per line of data, the summary once after the last line) and records each
// page into the page store.

#include <QObject>
#include <QPageLayout>
#include <QString>

#include <deque>
#include <functional>
#include <memory>

#include <QTimer>

#include "printing/report/page_store.h"
#include "printing/report/report_band.h"

namespace pelumo {

class TReportComposer;

class TBandedReport : public QObject {
    Q_OBJECT
public:
    explicit TBandedReport(QObject* parent = nullptr);
    ~TBandedReport() override;

    QString title;
    // Paper, orientation and margins; the report works in millimetres.
    QPageLayout page;
    // With no line of data no page is produced unless this is set.
    bool printIfEmpty = false;

    TReportBand& AddBand(const QString& name, BandKind kind, double heightMm);
    TReportBand& AddChildBand(const QString& name, TReportBand& parent, double heightMm);
    const std::deque<TReportBand>& Bands() const { return bands_; }
    std::deque<TReportBand>& Bands() { return bands_; }
    // The width of a band: the page width inside the margins, in millimetres.
    double BandWidthMm() const;

    // Called before each detail band: fill its labels and say whether there is a line.
    std::function<void(bool& moreData)> NeedData;
    // Called once before each run of the report.
    std::function<void()> BeforePrint;
    // Shows the produced report instead of an own preview window.
    std::function<void(TBandedReport& report)> OnPreview;

    TPageStore& Pages() { return pages_; }

    // Produces every page at once.
    void Prepare();
    // Produces the first page, shows the preview through OnPreview and produces the
    // remaining pages while the preview is open; returns when the preview closes. False
    // when the report has no page to show (and no preview was shown).
    bool Preview();
    // Ends a run going on; the pages produced so far stay.
    void StopRun();
    // Produces the pages that a run going on still owes.
    void CompleteRun();
    bool Running() const { return composer_ != nullptr; }

private:
    void StartRun();
    // Produces one more page; false when the run has ended.
    bool ProduceNextPage();
    void FinishRun();
    void ProduceSomePages();

    std::deque<TReportBand> bands_;
    TPageStore pages_;
    std::unique_ptr<TReportComposer> composer_;
    QTimer stepTimer_;
};

} // namespace pelumo
