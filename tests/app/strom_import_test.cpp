// The main window's import and forecast: "Ablesungen importieren…" in the "&Datei" menu
// brings a spreadsheet's readings into the open file, and the entry tab shows the balance
// expected at the end of the billing year.

#include "app_fixture.h"

#include "app/entry_tab.h"
#include "controls/currency_edit.h"
#include "controls/tz_edit.h"
#include "app/strom.h"
#include "bookkeeping/core/reading_schema.h"
#include "bookkeeping/dialogs/form_import.h"
#include "support/scripted_ui_services.h"

#include <QAction>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>
#include <QPushButton>
#include <QTabWidget>
#include <QTest>

#include <fstream>

namespace {

namespace f = bookkeeping::field;

// SetUp writes haus.dbf in the Strom kind folder with one reading: 01.04.2025 at 1000, 0.30 per
// unit, base price 120, tax 19 and a monthly instalment of 125 EUR. Each test builds its own
// window and opens the file with OpenInWindow.
class StromImportTest : public apptest::AppTest {
protected:
    void SetUp() override
    {
        AppTest::SetUp();
        pelumo::Program().chooseKind(pelumo::UtilityKind::Strom);
        QDir().mkpath(pelumo::Program().kindFolder());
        dbf = pelumo::Program().kindFolder() + QStringLiteral("/haus.dbf");
        xbase::TTzDbf table;
        table.SetDbfFileName(dbf.toStdString());
        table.DbfFields = bookkeeping::ReadingFieldLines();
        table.SetActive(true);
        table.ClearRecord();
        table.SetDField(f::kDatum, "01.04.2025");
        table.SetLongField(f::kZaehlNeu, 1000);
        table.SetRealField(f::kPreisKwh, 0.30);
        table.SetRealField(f::kGrundpreis, 120);
        table.SetLongField(f::kMWSt, 19);
        table.SetRealField(f::kAbschlag, 125);
        table.SetCField(f::kWaehrung, "EUR");
        table.ALock();
        table.Append();
        table.UnLock();
    }

    void OpenInWindow(pelumo::TStrom& strom)
    {
        // Uses a script of its own, so the file answer is used up here and the test's later script
        // starts empty.
        testsupport::ScopedUiScript ui;
        ui->fileAnswers.push_back(dbf);
        strom.MenuDateioeffnen->trigger();
        ASSERT_TRUE(strom.StromDBF.Active());
    }

    // Binary mode writes the bytes exactly as given, so the carriage returns in a test's CSV reach
    // the import unchanged.
    QString WriteCsv(const std::string& bytes)
    {
        const std::string file = dataHome_.file("zaehler.csv");
        std::ofstream(file, std::ios::binary) << bytes;
        return QString::fromStdString(file);
    }

    QString dbf;
};

// Looks only at the direct actions of the menu named "MenuDatei". It returns nullptr when the menu
// or the item is missing, and the test checks for that before triggering.
QAction* DateiMenuItem(pelumo::TStrom& strom, const QString& name)
{
    auto* menu = strom.menuBar()->findChild<QMenu*>(QStringLiteral("MenuDatei"));
    for (QAction* action : menu ? menu->actions() : QList<QAction*>{}) {
        if (action->objectName() == name)
            return action;
    }
    return nullptr;
}

} // namespace

// With one reading there is no forecast. Importing two rows brings the file to three readings,
// with the last one, 01.10.2025, current. Its total consumption of 2830 − 1000 = 1830 spans the
// 183 days since 01.04.2025, and the forecast for 01.04.2026 is a refund that is not shown in red.
TEST_F(StromImportTest, ImportedReadingsAreShownWithTheirBalanceAndTheForecast)
{
    pelumo::TStrom strom;
    OpenInWindow(strom);
    EXPECT_EQ(strom.EingabeFelder->LabelPrognose->text(), QString());   // one reading: no forecast
    EXPECT_FALSE(strom.EingabeFelder->LabelPrognose->toolTip().isEmpty());

    QAction* import = DateiMenuItem(strom, QStringLiteral("MenuImportieren"));
    ASSERT_NE(import, nullptr);
    EXPECT_EQ(import->text(), QStringLiteral("Ablesungen &importieren…"));

    // Viewed from the list tab, the import ends on the entry tab as a new reading does.
    strom.PageControl1->setCurrentWidget(strom.Liste);
    testsupport::ScopedUiScript ui;
    // The file has a header line, semicolons as separators and CRLF line ends.
    ui->fileAnswers.push_back(WriteCsv("Datum;Zählerstand\r\n01.07.2025;1910\r\n01.10.2025;2830\r\n"));
    ui->dialogAnswers.push_back([](QDialog* dialog) {
        EXPECT_EQ(dialog->findChild<QLabel*>(QStringLiteral("LabelAnzahl"))->text(),
                  QStringLiteral("2 Ablesungen werden hinzugefügt."));
        QTest::mouseClick(dialog->findChild<QPushButton*>(QStringLiteral("BtnImportieren")), Qt::LeftButton);
        return dialog->result();
    });
    import->trigger();

    // The import form is the only dialog; no other prompt appears around it.
    EXPECT_EQ(ui->dialogs, std::vector<QString>{QStringLiteral("FormImport")});
    EXPECT_EQ(strom.PageControl1->currentWidget(), strom.Eingabe);
    EXPECT_EQ(strom.StatusPanel1->text(), QStringLiteral("   3 / 3"));
    EXPECT_EQ(strom.EingabeFelder->EditDatum->text(), QStringLiteral("01.10.2025"));
    EXPECT_EQ(strom.EingabeFelder->VerbrauchG->text(), QStringLiteral("1.830"));
    // 1830 units in 183 days: as with one reading on 01.10.2025 (see the core's cases).
    EXPECT_EQ(strom.EingabeFelder->LabelPrognose->text(),
              QStringLiteral("voraussichtlich am 01.04.2026: Rückzahlung 54,15 EUR"));
    EXPECT_NE(strom.EingabeFelder->LabelPrognose->palette().color(QPalette::WindowText), QColor(Qt::red));
    EXPECT_TRUE(strom.ListeVeraltet);
    // A busyDepth back at 0 means that every busy state begun during the import was ended.
    EXPECT_EQ(ui->busyDepth, 0);
}

// The instalment of the only reading is lowered to 40 before the window opens. The payments then
// fall short, and the forecast becomes a back payment shown in red. This CSV has no header, an ISO
// date and a comma separator. A filter that leaves only the first reading, followed by
// recalculation, must not change the forecast text.
TEST_F(StromImportTest, ForecastTurnsRedForABackPaymentAndIgnoresTheFilter)
{
    {
        xbase::TTzDbf table;
        table.SetDbfFileName(dbf.toStdString());
        table.SetActive(true);
        table.GoTop();
        table.SetRealField(f::kAbschlag, 40);
        table.RLock();
        table.Replace();
        table.UnLock();
    }
    pelumo::TStrom strom;
    OpenInWindow(strom);
    testsupport::ScopedUiScript ui;
    ui->fileAnswers.push_back(WriteCsv("2025-10-01,2830\n"));
    ui->dialogAnswers.push_back([](QDialog* dialog) {
        QTest::mouseClick(dialog->findChild<QPushButton*>(QStringLiteral("BtnImportieren")), Qt::LeftButton);
        return dialog->result();
    });
    DateiMenuItem(strom, QStringLiteral("MenuImportieren"))->trigger();
    // Kept for comparison with the text shown after the filter is set.
    const QString expected = strom.EingabeFelder->LabelPrognose->text();
    EXPECT_TRUE(expected.startsWith(QStringLiteral("voraussichtlich am 01.04.2026: Nachzahlung "))) << expected.toStdString();
    EXPECT_EQ(strom.EingabeFelder->LabelPrognose->palette().color(QPalette::WindowText), QColor(Qt::red));

    strom.StromDBF.SetFilterTo("Datum <= CtoD(\"01.04.2025\")");
    strom.Neuberechnung();
    EXPECT_EQ(strom.EingabeFelder->LabelPrognose->text(), expected);
}
