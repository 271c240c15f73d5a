/*
 * Lays out one run of a banded report page by page. ProduceNextPage opens a page with the page
 * header group, prints a detail group per line while it fits, then the summary group, and records
 * the page into the store. NeedData is asked for the next line right after each line is printed,
 * so its answer waits in pendingLine_ across pages. Positions are page units from the top left of
 * the printable area, and y_ is the height used on the current page.
 */
#include "printing/report/report_composer.h"

#include <QDateTime>
#include <QLocale>

#include "printing/report/banded_report.h"

namespace pelumo {

TReportComposer::TReportComposer(TBandedReport& report) : report_(report)
{
    // OpenPage increments this before the header prints, so the first page is 1.
    context_.pageNumber = 0;
    context_.dateTimeText = ReportDateTimeText();
    const QRectF paint = report.page.paintRect(QPageLayout::Millimeter);
    bandWidth_ = MmToUnits(paint.width());
    printableHeight_ = MmToUnits(paint.height());
}

bool TReportComposer::ProduceNextPage()
{
    if (done_)
        return false;
    if (!started_) {
        started_ = true;
        pendingLine_ = AskForLine();
        // With no line and printIfEmpty off no page is opened; with it on, one page with header
        // and summary is produced.
        if (!pendingLine_ && !report_.printIfEmpty) {
            done_ = true;
            return false;
        }
    }
    OpenPage();
    TReportBand* detail = FindBand(BandKind::Detail);
    while (pendingLine_ && detail) {
        // A line taller than an empty page still goes on it rather than on no page.
        if (linesOnPage_ && !Fits(*detail)) {
            ClosePage();
            return true;
        }
        PrintGroup(*detail, true);
        linesOnPage_ = true;
        pendingLine_ = AskForLine();
    }
    if (TReportBand* summary = FindBand(BandKind::Summary)) {
        // The summary's BeforePrint runs once even when the summary moves to a new page;
        // PrintGroup gets false so it is not called again, though its child bands' handlers are.
        if (!summaryPrepared_) {
            summaryPrepared_ = true;
            if (summary->BeforePrint)
                summary->BeforePrint();
        }
        if (linesOnPage_ && !Fits(*summary)) {
            ClosePage();
            return true;
        }
        PrintGroup(*summary, false);
    }
    ClosePage();
    done_ = true;
    return true;
}

bool TReportComposer::AskForLine()
{
    bool more = false;
    if (report_.NeedData)
        report_.NeedData(more);
    return more;
}

void TReportComposer::OpenPage()
{
    picture_ = std::make_unique<QPicture>();
    painter_ = std::make_unique<QPainter>(picture_.get());
    painter_->setRenderHint(QPainter::Antialiasing);
    painter_->setRenderHint(QPainter::TextAntialiasing);
    const QMarginsF margins = report_.page.margins(QPageLayout::Millimeter);
    painter_->translate(MmToUnits(margins.left()), MmToUnits(margins.top()));
    ++context_.pageNumber;
    y_ = 0;
    linesOnPage_ = false;
    if (TReportBand* header = FindBand(BandKind::PageHeader))
        PrintGroup(*header, true);
}

void TReportComposer::ClosePage()
{
    painter_->end();
    painter_.reset();
    report_.Pages().AddPage(*picture_);
    picture_.reset();
}

bool TReportComposer::Fits(const TReportBand& band) const
{
    // Half a page unit of slack lets a group ending exactly at the bottom fit despite rounding.
    return y_ + GroupHeight(band) <= printableHeight_ + 0.5;
}

double TReportComposer::GroupHeight(const TReportBand& band) const
{
    double height = MmToUnits(band.height);
    // Every band is scanned for this parent, so grandchildren count too, in the order the bands
    // were added.
    for (const auto& child : report_.Bands()) {
        if (child.parentBand == &band)
            height += GroupHeight(child);
    }
    return height;
}

void TReportComposer::PrintGroup(TReportBand& band, bool callBeforePrint)
{
    PrintBand(band, callBeforePrint);
    for (auto& child : report_.Bands()) {
        if (child.parentBand == &band)
            PrintGroup(child, true);
    }
}

void TReportComposer::PrintBand(TReportBand& band, bool callBeforePrint)
{
    if (callBeforePrint && band.BeforePrint)
        band.BeforePrint();
    band.Paint(*painter_, QPointF(0, y_), bandWidth_, context_);
    y_ += MmToUnits(band.height);
}

TReportBand* TReportComposer::FindBand(BandKind kind)
{
    for (auto& band : report_.Bands()) {
        if (band.Kind() == kind)
            return &band;
    }
    return nullptr;
}

QString ReportDateTimeText()
{
    const QLocale locale;
    QString dateFormat = locale.dateFormat(QLocale::ShortFormat);
    // For example a short format of dd.MM.yy becomes dd.MM.yyyy; one already holding yyyy is kept.
    if (!dateFormat.contains(QLatin1String("yyyy")))
        dateFormat.replace(QLatin1String("yy"), QLatin1String("yyyy"));
    const QDateTime now = QDateTime::currentDateTime();
    return locale.toString(now.date(), dateFormat) + QLatin1Char(' ')
        + locale.toString(now.time(), QStringLiteral("HH:mm"));
}

} // namespace pelumo
