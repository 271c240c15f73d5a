/*
 * Prints a report's finished pages on a high-resolution QPrinter. Print runs passes in a loop.
 * Each pass readies the pages, copies the report's paper onto the printer and shows the dialog;
 * ComparePaper then accepts the printer's paper, adopts it into the report and asks for another
 * pass, or asks the user. The flags producePagesAgain_ and dialogPrepared_ carry state between
 * passes. The report's page layout is saved at the start and put back when a pass fails or the
 * user aborts.
 */
#include "printing/vo_printer.h"

#include <QPrinter>
#include <QWidget>

#include <algorithm>

#include "controls/ui_services.h"
#include "printing/report/banded_report.h"
#include "printing/report/page_output.h"

namespace pelumo {

namespace {

QString SizeText(const QPageLayout& page)
{
    // Sizes are rounded to whole millimetres in the page's orientation, for example 210 × 297 mm.
    const QSizeF size = page.fullRect(QPageLayout::Millimeter).size();
    return QStringLiteral("%1 × %2 mm").arg(qRound(size.width())).arg(qRound(size.height()));
}

bool SamePaper(const QPageLayout& a, const QPageLayout& b)
{
    // isEquivalentTo compares the sizes themselves, and the orientation must match as well.
    return a.orientation() == b.orientation() && a.pageSize().isEquivalentTo(b.pageSize());
}

} // namespace

TVoPrinter::TVoPrinter(QObject* parent)
    : QObject(parent), printer_(std::make_unique<QPrinter>(QPrinter::HighResolution))
{
}

TVoPrinter::~TVoPrinter() = default;

bool TVoPrinter::Print()
{
    if (!aQuickrep)
        return false;
    // Kept so that a cancelled or aborted job leaves the report's paper as it was before the call.
    savedPage_ = aQuickrep->page;
    producePagesAgain_ = false;
    dialogPrepared_ = false;
    int first = 1;
    int last = 1;
    for (;;) {
        if (!RunPass(first, last)) {
            aQuickrep->page = savedPage_;
            return false;
        }
        const PaperCheck check = ComparePaper();
        if (check == PaperCheck::Abort) {
            aQuickrep->page = savedPage_;
            return false;
        }
        // Matches and Ignore go on to print; only ReportChanged runs another pass, this time with
        // a new Prepare.
        if (check != PaperCheck::ReportChanged)
            break;
        producePagesAgain_ = true;
    }
    return PrintDocument(first, last);
}

bool TVoPrinter::RunPass(int& first, int& last)
{
    // The first pass only completes the run already made; a pass after a paper change builds the
    // pages again.
    if (producePagesAgain_) {
        BusyCursor busy;
        aQuickrep->Prepare();
        producePagesAgain_ = false;
    } else {
        aQuickrep->CompleteRun();
    }
    const TPageStore& pages = aQuickrep->Pages();
    first = 1;
    last = pages.PageCount();
    // An unfinished store or one with no pages counts as nothing to print.
    if (!pages.Finished() || last < 1)
        return false;
    // Each pass puts the report's current paper on the printer, so the dialog opens with it.
    SetPrinterFromReport();
    if (!ShowPrintDialog)
        return true;
    if (!dialogPrepared_) {
        // Only before the first showing: the dialog shown again after a change of paper
        // keeps the printer and the file the user chose.
        printer_->setPrintRange(QPrinter::AllPages);
        printer_->setFromTo(0, 0);
        printer_->setCollateCopies(false);
        printer_->setOutputFileName(QString());
        dialogPrepared_ = true;
    }
    // The dialog offers pages 1 to the last page.
    if (!Ui().printDialog(dialogParent, *printer_, 1, last))
        return false;
    // The chosen range is clamped into the pages; with 12 pages, 5 to 20 becomes 5 to 12, and 15
    // to 3 becomes 12 to 12.
    if (printer_->printRange() == QPrinter::PageRange && printer_->fromPage() > 0) {
        first = std::clamp(printer_->fromPage(), 1, last);
        last = std::clamp(printer_->toPage(), first, last);
    }
    return true;
}

void TVoPrinter::SetPrinterFromReport()
{
    // Every pass resets the copies to one.
    printer_->setCopyCount(1);
    printer_->setFullPage(true);
    printer_->setPageSize(aQuickrep->page.pageSize());
    printer_->setPageOrientation(aQuickrep->page.orientation());
}

TVoPrinter::PaperCheck TVoPrinter::ComparePaper()
{
    const QPageLayout printerPage = printer_->pageLayout();
    QPageLayout& reportPage = aQuickrep->page;
    if (SamePaper(printerPage, reportPage))
        return PaperCheck::Matches;
    // A standard printer paper, or any printer paper when the report's paper is custom, is taken
    // over by the report; only custom printer paper against standard report paper leads to the
    // question.
    if (printerPage.pageSize().id() != QPageSize::Custom
        || reportPage.pageSize().id() == QPageSize::Custom) {
        reportPage.setPageSize(printerPage.pageSize());
        reportPage.setOrientation(printerPage.orientation());
        return PaperCheck::ReportChanged;
    }
    // Answering Yes prints on the mismatching paper without changing the report.
    return AskPrintAnyway(printerPage, reportPage) ? PaperCheck::Ignore : PaperCheck::Abort;
}

bool TVoPrinter::AskPrintAnyway(const QPageLayout& printerPage, const QPageLayout& reportPage)
{
    const QString text =
        QStringLiteral("Das Papier des Druckers (%1) passt nicht zur Seite der Liste (%2).\n\n"
                       "Soll trotzdem auf diesem Papier gedruckt werden?")
            .arg(SizeText(printerPage), SizeText(reportPage));
    return Ui().message(dialogParent, text, QString(), MessageIcon::Warning, MessageButtons::YesNo)
        == MessageResult::Yes;
}

bool TVoPrinter::PrintDocument(int first, int last)
{
    printer_->setDocName(aQuickrep->Pages().Title());
    QPrinter& printer = *printer_;
    bool painted = false;
    {
        BusyCursor busy;
        // PaintPages gets this lambda as its test of whether the job was aborted.
        painted = PaintPages(printer, aQuickrep->Pages(), first, last, [&printer] {
            return printer.printerState() == QPrinter::Aborted;
        });
    }
    // A false result from PaintPages is shown as a printer that cannot be reached.
    if (!painted) {
        ShowError(dialogParent, QStringLiteral("Der Drucker kann nicht angesprochen werden."));
        return false;
    }
    // The job counts as printed only if the printer ended neither aborted nor in error.
    return printer.printerState() != QPrinter::Aborted && printer.printerState() != QPrinter::Error;
}

} // namespace pelumo
