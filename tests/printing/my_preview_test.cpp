// The print preview: opened from "Liste drucken" over the open table, paging with its
// enabled rules, the page number edit, zoom box and menus kept in step, saving and loading
// ".qrp" files, PDF output, and the table put back afterwards.
#include "printing/my_preview.h"

#include <QAbstractButton>
#include <QAccessible>
#include <QComboBox>
#include <QCoreApplication>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QToolBar>
#include <QToolButton>
#include <QTest>

#include <filesystem>

#include "list_report_fixture.h"
#include "print_script.h"
#include "printing/consumption_list_print.h"
#include "printing/report/banded_report.h"
#include "printing/report/page_view.h"
#include "support/scripted_ui_services.h"

using pelumo::TMypreview;

namespace {

class PreviewTest : public ListReportTest {
protected:
    // Runs "Liste drucken" over a file of the given readings; body drives the preview.
    void Preview(int readings, std::function<void(TMypreview&)> body)
    {
        xbase::TTzDbf& table = OpenFile(Monthly(readings));
        table.GoTop();
        // Leaving the table on its third record gives a position that the preview must restore.
        table.Skip(2);
        const auto before = table.RecNo();
        // The script answers the modal preview with this function: it shows the window, runs body,
        // closes through the back button and returns the dialog's result.
        script->dialogAnswers.push_back([body](QDialog* dialog) {
            auto& preview = dynamic_cast<TMypreview&>(*dialog);
            preview.show();
            body(preview);
            preview.btnzurueckClick();
            return preview.result();
        });
        auto settings = Settings();
        // previewReturned counts how often control comes back from the preview; it must come back
        // exactly once.
        settings.previewReturned = [this] { ++returns; };
        pelumo::ShowConsumptionListPreview(nullptr, table, settings);
        // After the preview, the table stands on the same record and its controls are enabled
        // again.
        EXPECT_EQ(table.RecNo(), before);
        EXPECT_FALSE(table.ControlsDisabled());
        EXPECT_EQ(returns, 1);
    }

    // Lets the report produce its remaining pages, as the event loop does while the
    // preview is open.
    static void ProduceAllPages(TMypreview& preview)
    {
        // Runs queued events until the page store reports that every page has been produced.
        while (!preview.PageStore()->Finished())
            QCoreApplication::processEvents();
    }

    static std::vector<bool> PagingEnabled(TMypreview& preview)
    {
        // The order is first, previous, next, last.
        return {preview.actFirstPage->isEnabled(), preview.actPrevPage->isEnabled(),
                preview.actNextPage->isEnabled(), preview.actLastPage->isEnabled()};
    }

    static QStringList CheckedZoomItems(QMenu* menu)
    {
        // Collects the checked entries among the checkable ones, so a test can see that exactly
        // one zoom entry is checked.
        QStringList checked;
        for (QAction* item : menu->actions())
            if (item->isCheckable() && item->isChecked())
                checked << item->text();
        return checked;
    }

    testsupport::ScopedUiScript script;
    int returns = 0;
};

} // namespace

TEST_F(PreviewTest, OpensAtPageOneAt75PercentAndPagesWithTheEnabledRules)
{
    // 70 readings make three pages, of 29, 29 and 12 lines.
    Preview(70, [](TMypreview& preview) {
        EXPECT_EQ(preview.windowTitle(), "Druckvorschau Stromverbrauchsliste - Datei: tagstr00");
        EXPECT_TRUE(preview.windowState() & Qt::WindowMaximized);
        EXPECT_EQ(preview.cmbZoom->currentText(), "75%");
        EXPECT_EQ(CheckedZoomItems(preview.MenuSeitengroesse), QStringList{"75%"});
        EXPECT_EQ(preview.QRPreview1->ZoomPercent(), 75);
        // The window shows the first page before the report has produced the others.
        EXPECT_FALSE(preview.PageStore()->Finished());
        // Before production only the first page exists, so the count reads "von 1".
        EXPECT_EQ(preview.lblPages->text(), "von 1");
        ProduceAllPages(preview);
        EXPECT_EQ(preview.lblPages->text(), "von 3");
        EXPECT_EQ(preview.edPageNumber->text(), "1");
        // On page one, First and Previous are off.
        EXPECT_EQ(PagingEnabled(preview), (std::vector<bool>{false, false, true, true}));

        preview.actNextPage->trigger();
        EXPECT_EQ(preview.CurrentPage(), 2);
        EXPECT_EQ(PagingEnabled(preview), (std::vector<bool>{true, true, true, true}));
        preview.actLastPage->trigger();
        EXPECT_EQ(preview.edPageNumber->text(), "3");
        // On the last page, Next and Last are off.
        EXPECT_EQ(PagingEnabled(preview), (std::vector<bool>{true, true, false, false}));
        preview.actPrevPage->trigger();
        EXPECT_EQ(preview.CurrentPage(), 2);
        preview.actFirstPage->trigger();
        EXPECT_EQ(preview.CurrentPage(), 1);
    });
}

TEST_F(PreviewTest, OnePageReportDisablesAllFourPagingCommands)
{
    Preview(3, [](TMypreview& preview) {
        ProduceAllPages(preview);
        EXPECT_EQ(preview.lblPages->text(), "von 1");
        EXPECT_EQ(PagingEnabled(preview), (std::vector<bool>{false, false, false, false}));
    });
}

TEST_F(PreviewTest, TypedPageNumberOutsideTheReportIsIgnored)
{
    Preview(70, [this](TMypreview& preview) {
        ProduceAllPages(preview);
        const struct {
            const char* typed;
            int expectedPage;
        } cases[] = {{"3", 3}, {"0", 3}, {"4", 3}, {"-1", 3}, {"2", 2}};
        for (const auto& c : cases) {
            SCOPED_TRACE(c.typed);
            preview.edPageNumber->clear();
            QTest::keyClicks(preview.edPageNumber, c.typed);
            QTest::keyClick(preview.edPageNumber, Qt::Key_Return);
            EXPECT_EQ(preview.CurrentPage(), c.expectedPage);
            EXPECT_EQ(preview.edPageNumber->text(), QString::number(c.expectedPage));
        }
        // Out-of-range numbers are ignored without any message box.
        EXPECT_TRUE(script->messages.empty());

        preview.edPageNumber->clear();
        QTest::keyClicks(preview.edPageNumber, "zwei");
        QTest::keyClick(preview.edPageNumber, Qt::Key_Return);
        EXPECT_EQ(preview.CurrentPage(), 2);
        EXPECT_EQ(preview.edPageNumber->text(), "2");
        // Text that is not a whole number leaves the preview on page 2 and shows a message quoting
        // the text.
        EXPECT_EQ(script->lastMessage(), "'zwei' ist keine gültige ganze Zahl.");
    });
}

TEST_F(PreviewTest, ZoomBoxAndBothMenusFollowEachOther)
{
    Preview(3, [](TMypreview& preview) {
        QAction* pageWidth = nullptr;
        // The page-width entry is found by its text, which includes the & of its Alt key.
        for (QAction* item : preview.PopupMenu1->actions())
            if (item->text() == "Seiten&breite")
                pageWidth = item;
        ASSERT_NE(pageWidth, nullptr);
        pageWidth->trigger();
        EXPECT_EQ(preview.cmbZoom->currentText(), "Seitenbreite");
        EXPECT_EQ(CheckedZoomItems(preview.MenuSeitengroesse), QStringList{"Seiten&breite"});
        EXPECT_EQ(CheckedZoomItems(preview.PopupMenu1), QStringList{"Seiten&breite"});
        // One menu choice updates the zoom box, both menus and the preview mode together.
        EXPECT_EQ(preview.QRPreview1->Mode(), pelumo::ZoomMode::PageWidth);

        preview.cmbZoom->setCurrentIndex(4);
        // The change handler is called directly with index 4, the entry the box lists as 200%.
        preview.cmbZoomChange(4);
        EXPECT_EQ(CheckedZoomItems(preview.MenuSeitengroesse), QStringList{"200%"});
        EXPECT_EQ(preview.QRPreview1->ZoomPercent(), 200);
        // Choosing a percentage leaves page-width mode.
        EXPECT_EQ(preview.QRPreview1->Mode(), pelumo::ZoomMode::Percent);
    });
}

TEST_F(PreviewTest, SavedListLoadsBackWithItsCaption)
{
    const QString typed = QString::fromStdString(dir.file("liste.txt"));
    const QString stored = QString::fromStdString(dir.file("liste.qrp"));
    Preview(70, [&](TMypreview& preview) {
        script->fileAnswers.push_back(typed);
        preview.actSave->trigger();
        // The typed ".txt" name is stored as ".qrp"; nothing is written under the typed name.
        ASSERT_TRUE(std::filesystem::exists(stored.toStdString()));
        EXPECT_FALSE(std::filesystem::exists(typed.toStdString()));
        EXPECT_EQ(script->fileDialogs.back().caption,
                  "Speichern Stromverbrauchsliste - Datei: tagstr00");
        // The save dialog opens in the program folder given in the settings.
        EXPECT_EQ(script->fileDialogs.back().directory, QString::fromStdString(dir.path().string()));

        preview.actLastPage->trigger();
        script->fileAnswers.push_back(stored);
        preview.actLoad->trigger();
        EXPECT_EQ(script->fileDialogs.back().caption, "Gespeicherte Liste öffnen");
        EXPECT_EQ(preview.windowTitle(), "Druckvorschau Liste liste.qrp");
        // Loading starts again at page 1 even though the last page was shown before, and the title
        // takes the loaded file's name.
        EXPECT_EQ(preview.CurrentPage(), 1);
        EXPECT_EQ(preview.lblPages->text(), "von 3");
    });
}

TEST_F(PreviewTest, CorrectedNameAsksBeforeReplacingAnotherList)
{
    const std::string stored = dir.file("liste.qrp");
    // A three-byte file already holds the name that the typed ".txt" will map to.
    testsupport::WriteBytes(stored, {'a', 'l', 't'});
    Preview(3, [&](TMypreview& preview) {
        // No comes first, then Yes: the file keeps its three bytes after No and grows past them
        // only after Yes. Reversing the order would check an already replaced file twice.
        for (const auto answer : {pelumo::MessageResult::No, pelumo::MessageResult::Yes}) {
            script->fileAnswers.push_back(QString::fromStdString(dir.file("liste.txt")));
            script->messageAnswers.push_back(answer);
            preview.actSave->trigger();
            ASSERT_FALSE(script->messages.empty());
            EXPECT_TRUE(script->lastMessage().contains("gibt es schon"));
            // Any list the preview writes is longer than three bytes, so the size shows whether
            // the file was replaced.
            const bool replaced = testsupport::ReadBytes(stored).size() > 3;
            EXPECT_EQ(replaced, answer == pelumo::MessageResult::Yes);
        }
    });
}

TEST_F(PreviewTest, DamagedListIsRefusedAndThePagesStay)
{
    // A short file that loading must refuse.
    testsupport::WriteBytes(dir.file("kaputt.qrp"), {'P', 'Q', 'R', 'P', 0, 1, 7});
    Preview(70, [&](TMypreview& preview) {
        ProduceAllPages(preview);
        script->fileAnswers.push_back(QString::fromStdString(dir.file("kaputt.qrp")));
        preview.actLoad->trigger();
        ASSERT_EQ(script->messages.size(), 1u);
        EXPECT_TRUE(script->messages[0].text.contains("kaputt.qrp"));
        EXPECT_EQ(script->messages[0].icon, pelumo::MessageIcon::Error);
        // The refused file leaves the three produced pages in place.
        EXPECT_EQ(preview.lblPages->text(), "von 3");
    });
}

TEST_F(PreviewTest, CancelledFileDialogsDoNothing)
{
    Preview(3, [&](TMypreview& preview) {
        // An empty string is the scripted answer for a cancelled file dialog; there is one each
        // for save, load and PDF.
        script->fileAnswers = {QString(), QString(), QString()};
        preview.actSave->trigger();
        preview.actLoad->trigger();
        preview.actPdf->trigger();
        EXPECT_TRUE(script->messages.empty());
        // Only the table's .dbf and .ndx files may remain, which shows that no list or PDF was
        // written.
        for (const auto& entry : std::filesystem::directory_iterator(dir.path()))
            EXPECT_TRUE(entry.path().extension() == ".dbf" || entry.path().extension() == ".ndx")
                << entry.path();
        EXPECT_EQ(preview.windowTitle(), "Druckvorschau Stromverbrauchsliste - Datei: tagstr00");
    });
}

TEST_F(PreviewTest, PdfHoldsEveryPageOfTheList)
{
    Preview(70, [&](TMypreview& preview) {
        // The chosen name has no extension, and the PDF appears as liste.pdf.
        script->fileAnswers.push_back(QString::fromStdString(dir.file("liste")));
        preview.actPdf->trigger();
        const auto pdf = testsupport::ReadPdf(dir.file("liste.pdf"));
        EXPECT_EQ(pdf.pages, 3);
        // Each page is wider than it is tall, within one unit of these sizes.
        EXPECT_NEAR(pdf.width, 842, 1);
        EXPECT_NEAR(pdf.height, 595, 1);
    });
}

TEST_F(ListReportTest, PrintCommandPrintsTheChosenRangeThroughTheDialog)
{
    testsupport::ScopedPrintScript script;
    xbase::TTzDbf& table = OpenFile(Monthly(70));
    const std::string pdf = dir.file("druck.pdf");
    // The scripted print dialog prints to this PDF with 3 and 3 as the chosen range, so the file
    // holds one page.
    script->printSteps.push_back(testsupport::PrintToFile(QString::fromStdString(pdf), 3, 3));
    script->dialogAnswers.push_back([](QDialog* dialog) {
        auto& preview = dynamic_cast<TMypreview&>(*dialog);
        preview.show();
        preview.actPrint->trigger();
        preview.btnzurueckClick();
        return preview.result();
    });
    pelumo::ShowConsumptionListPreview(nullptr, table, Settings());

    EXPECT_EQ(script->printDialogs, 1);
    EXPECT_EQ(testsupport::ReadPdf(pdf).pages, 1);
    // Every busy call has been undone by the end, and at least one busy call happened.
    EXPECT_EQ(script->busyDepth, 0);
    EXPECT_GT(script->busyCalls, 0);
}

TEST_F(PreviewTest, EveryToolbarControlHasAnAccessibleName)
{
    Preview(3, [](TMypreview& preview) {
        int checked = 0;
        for (QWidget* control : preview.Bedienungsleiste->findChildren<QWidget*>()) {
            // Only visible buttons, combo boxes and line edits count as controls.
            const bool isControl = qobject_cast<QAbstractButton*>(control) || qobject_cast<QComboBox*>(control)
                || qobject_cast<QLineEdit*>(control);
            if (!control->isVisible() || !isControl)
                continue;
            ++checked;
            QAccessibleInterface* accessible = QAccessible::queryAccessibleInterface(control);
            // Each control needs an accessible interface with a non-empty name.
            ASSERT_NE(accessible, nullptr);
            EXPECT_FALSE(accessible->text(QAccessible::Name).isEmpty())
                << control->metaObject()->className() << " " << control->objectName().toStdString();
        }
        EXPECT_GE(checked, 11);   // zoom box, page number and the nine buttons
    });
}

TEST_F(PreviewTest, EveryTextButtonOfTheToolbarHasItsOwnAltKey)
{
    Preview(3, [](TMypreview& preview) {
        QStringList keys;
        for (QToolButton* button : preview.Bedienungsleiste->findChildren<QToolButton*>()) {
            const QString text = button->text();
            // Only visible buttons with text and no icon have to carry an Alt key.
            if (!button->isVisible() || !button->icon().isNull() || text.isEmpty())
                continue;
            const qsizetype amp = text.indexOf(QLatin1Char('&'));
            // The & must be followed by a character, and that character becomes the key.
            EXPECT_TRUE(amp >= 0 && amp + 1 < text.size()) << text.toStdString();
            if (amp >= 0 && amp + 1 < text.size())
                keys << text.mid(amp + 1, 1).toLower();
        }
        EXPECT_EQ(keys.size(), 5);
        keys.removeDuplicates();
        // There are five keys both before and after duplicates are removed, so no two buttons
        // share a key, ignoring case.
        EXPECT_EQ(keys.size(), 5) << keys.join(QLatin1Char(',')).toStdString();
    });
}

TEST_F(ListReportTest, EmptyListShowsNoPreviewButSaysWhy)
{
    testsupport::ScopedUiScript script;
    xbase::TTzDbf& table = OpenFile(Monthly(3));
    ASSERT_TRUE(table.SetFilterTo("Datum >= CtoD(\"01.01.2030\")"));
    pelumo::ShowConsumptionListPreview(nullptr, table, Settings());
    // When no reading passes the filter, no dialog opens and a message explains why.
    EXPECT_TRUE(script->dialogs.empty());
    EXPECT_EQ(script->lastMessage(), "Es gibt keine Ablesung, die gedruckt werden kann.");
}

TEST(ListFileName, AnyOtherExtensionBecomesQrp)
{
    const struct {
        const char* chosen;
        const char* stored;
    } cases[] = {{"/a/liste.txt", "/a/liste.qrp"}, {"/a/liste.QRP", "/a/liste.qrp"},
                 {"/a/liste.qrp", "/a/liste.qrp"}, {"/a/liste", "/a/liste.qrp"},
                 {"/a/liste.2020.txt", "/a/liste.2020.qrp"}};
    // Any other extension, in any case or missing, becomes ".qrp"; only the part after the last
    // dot is replaced, so "liste.2020.txt" keeps its ".2020".
    for (const auto& c : cases)
        EXPECT_EQ(pelumo::WithListExtension(c.chosen), c.stored) << c.chosen;
}
