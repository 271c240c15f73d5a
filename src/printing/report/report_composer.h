#pragma once
// One run of a banded report: asks for the lines, lays the bands out top to bottom and
// records each finished page into the page store.

#include <QPainter>
#include <QPicture>

#include <memory>

#include "printing/report/report_band.h"

namespace pelumo {

class TBandedReport;

class TReportComposer {
public:
    explicit TReportComposer(TBandedReport& report);

    // Produces one page; false when every page has been produced.
    bool ProduceNextPage();

private:
    bool AskForLine();
    void OpenPage();
    void ClosePage();
    bool Fits(const TReportBand& band) const;
    // A band and the child bands that follow it.
    double GroupHeight(const TReportBand& band) const;
    void PrintGroup(TReportBand& band, bool callBeforePrint);
    void PrintBand(TReportBand& band, bool callBeforePrint);
    TReportBand* FindBand(BandKind kind);

    TBandedReport& report_;
    PrintContext context_;
    double bandWidth_;           // page units
    double printableHeight_;     // page units
    std::unique_ptr<QPicture> picture_;
    std::unique_ptr<QPainter> painter_;
    double y_ = 0;
    bool started_ = false;
    bool pendingLine_ = false;
    bool linesOnPage_ = false;
    bool summaryPrepared_ = false;
    bool done_ = false;
};

// The date and time as the page header shows them: the locale's short date with the full
// year, and hours and minutes.
QString ReportDateTimeText();

} // namespace pelumo
