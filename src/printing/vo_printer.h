#pragma once
// TVoPrinter: prints a report's pages. The printer is set up from the report (paper and
// orientation) before the print dialog; a standard paper or orientation chosen in the
// dialog makes the report take it and produce its pages again; the chosen page range is
// printed one page per sheet.

#include <QObject>
#include <QPageLayout>
#include <QPointer>

#include <memory>

class QPrinter;
class QWidget;

namespace pelumo {

class TBandedReport;

class TVoPrinter : public QObject {
    Q_OBJECT
public:
    explicit TVoPrinter(QObject* parent = nullptr);
    ~TVoPrinter() override;

    // The report whose pages are printed.
    TBandedReport* aQuickrep = nullptr;
    bool ShowPrintDialog = true;
    // Kept for the form's settings; printing does not look at it.
    bool SelectPrinterDialog = true;
    // Parent of the print dialog and of the message boxes.
    QPointer<QWidget> dialogParent;

    // True when the job was printed to the end.
    bool Print();
    QPrinter& Printer() { return *printer_; }

private:
    enum class PaperCheck { Matches, ReportChanged, Ignore, Abort };

    // Makes the pages ready, sets the printer up and runs the dialog; false when there is
    // nothing to print or the user cancelled.
    bool RunPass(int& first, int& last);
    void SetPrinterFromReport();
    PaperCheck ComparePaper();
    bool AskPrintAnyway(const QPageLayout& printerPage, const QPageLayout& reportPage);
    bool PrintDocument(int first, int last);

    std::unique_ptr<QPrinter> printer_;
    QPageLayout savedPage_;
    bool producePagesAgain_ = false;
    bool dialogPrepared_ = false;
};

} // namespace pelumo
