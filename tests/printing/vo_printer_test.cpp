// Printing a report: the printer takes the report's paper before the dialog, the chosen
// range is printed one page per sheet, a cancelled dialog prints nothing, and paper chosen
// in the dialog makes the report lay its pages out again.
#include "printing/vo_printer.h"

#include <filesystem>

#include "list_report_fixture.h"
#include "print_script.h"
#include "printing/form_report.h"

using pelumo::TFormReport;
using pelumo::TVoPrinter;
using testsupport::PrintToFile;
using testsupport::ReadPdf;

namespace {

class PrinterTest : public ListReportTest {
protected:
    // A report of three pages (70 readings), produced as the preview does.
    void SetUp() override
    {
        ListReportTest::SetUp();
        form = std::make_unique<TFormReport>(OpenFile(Monthly(70)), Settings());
        form->QuickRep1.Prepare();
        ASSERT_EQ(form->QuickRep1.Pages().PageCount(), 3);
        printer.aQuickrep = &form->QuickRep1;
    }

    QString Pdf() const { return QString::fromStdString(dir.file("liste.pdf")); }

    std::unique_ptr<TFormReport> form;
    TVoPrinter printer;
};

} // namespace

TEST_F(PrinterTest, RangeTwoToThreePrintsExactlyThoseTwoPagesInLandscape)
{
    testsupport::ScopedPrintScript script;
    script->printSteps.push_back(PrintToFile(Pdf(), 2, 3));
    // The printer stood on portrait; the report's paper wins before the dialog.
    printer.Printer().setPageOrientation(QPageLayout::Portrait);

    EXPECT_TRUE(printer.Print());

    ASSERT_EQ(script->orientationsShown.size(), 1u);
    EXPECT_EQ(script->orientationsShown[0], QPageLayout::Landscape);
    const auto pdf = ReadPdf(dir.file("liste.pdf"));
    EXPECT_EQ(pdf.pages, 2);
    EXPECT_GT(pdf.width, pdf.height);
    EXPECT_NEAR(pdf.width, 842, 1);   // A4 across, in points
}

TEST_F(PrinterTest, WithoutARangeEveryPageIsPrinted)
{
    testsupport::ScopedPrintScript script;
    script->printSteps.push_back(PrintToFile(Pdf()));
    EXPECT_TRUE(printer.Print());
    EXPECT_EQ(ReadPdf(dir.file("liste.pdf")).pages, 3);
}

TEST_F(PrinterTest, CancelledDialogPrintsNothingAndKeepsTheReportsPaper)
{
    testsupport::ScopedPrintScript script;
    script->printSteps.push_back([this](QPrinter& p) {
        p.setOutputFileName(Pdf());
        p.setPageOrientation(QPageLayout::Portrait);
        return false;
    });
    EXPECT_FALSE(printer.Print());
    EXPECT_FALSE(std::filesystem::exists(dir.file("liste.pdf")));
    EXPECT_EQ(form->QuickRep1.page.orientation(), QPageLayout::Landscape);
    EXPECT_EQ(form->QuickRep1.Pages().PageCount(), 3);
}

TEST_F(PrinterTest, PortraitChosenInTheDialogLaysTheReportOutAgainAndAsksOnceMore)
{
    testsupport::ScopedPrintScript script;
    script->printSteps.push_back([this](QPrinter& p) {
        p.setOutputFileName(Pdf());
        p.setPageOrientation(QPageLayout::Portrait);
        return true;
    });
    script->printSteps.push_back([](QPrinter&) { return true; });

    EXPECT_TRUE(printer.Print());

    EXPECT_EQ(script->printDialogs, 2);
    EXPECT_EQ(form->QuickRep1.page.orientation(), QPageLayout::Portrait);
    // 277 mm of height inside the margins hold 44 lines of 5,8 mm under the titles.
    EXPECT_EQ(form->QuickRep1.Pages().PageCount(), 2);
    const auto pdf = ReadPdf(dir.file("liste.pdf"));
    EXPECT_EQ(pdf.pages, 2);
    EXPECT_LT(pdf.width, pdf.height);
}

TEST_F(PrinterTest, CustomPrinterPaperAsksWhetherToPrintAnyway)
{
    const QPageSize narrow(QSizeF(100, 150), QPageSize::Millimeter, QStringLiteral("Etikett"),
                           QPageSize::ExactMatch);
    for (const auto answer : {pelumo::MessageResult::No, pelumo::MessageResult::Yes}) {
        SCOPED_TRACE(answer == pelumo::MessageResult::Yes ? "Ja" : "Nein");
        std::filesystem::remove(dir.file("liste.pdf"));
        testsupport::ScopedPrintScript script;
        script->printSteps.push_back([this, narrow](QPrinter& p) {
            p.setOutputFileName(Pdf());
            p.setPageSize(narrow);
            return true;
        });
        script->messageAnswers.push_back(answer);

        EXPECT_EQ(printer.Print(), answer == pelumo::MessageResult::Yes);

        ASSERT_EQ(script->messages.size(), 1u);
        EXPECT_TRUE(script->messages[0].text.contains("passt nicht")) << script->messages[0].text.toStdString();
        EXPECT_EQ(std::filesystem::exists(dir.file("liste.pdf")), answer == pelumo::MessageResult::Yes);
        EXPECT_EQ(form->QuickRep1.page.pageSize().id(), QPageSize::A4);
    }
}
