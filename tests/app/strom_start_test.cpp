// The first start: kind, kind folder, new data file or open, and ending without a file.
#include "strom_fixture.h"

#include <QFileInfo>
#include <QProcess>
#include <QRegularExpression>

#include <gtest/gtest.h>

namespace {

using apptest::MakeDataFile;
using apptest::StromTest;

// Covers every line edit found on the entry tab, so a field added later is checked as well. Each
// failure names the field by its object name.
TEST_F(StromTest, BeforeAnyFileTheDisplayFieldsAreEmpty)
{
    const auto fields = strom->EingabeFelder->findChildren<QLineEdit*>();
    ASSERT_FALSE(fields.isEmpty());
    for (const QLineEdit* field : fields) {
        // The balance starts as "0,00"; the date shows its empty picture.
        if (field == strom->EingabeFelder->EditPlusMinus)
            continue;
        EXPECT_EQ(QString(field->text()).remove(QRegularExpression(QStringLiteral("[_.]"))), QString())
            << field->objectName().toStdString();
    }
}

// With no kind folder yet, choosing Strom leads straight to the new-file dialog, filled with
// NewFile's defaults, and no open dialog appears. The folder, Haus.dbf and Haus.ndx are created,
// and the single reading doubles as the supplier reading: date 01.01.2026, a Thursday, old count
// shown as "1.000", balance 0,00, and the typed "eur" shown as "EUR". An inactive close timer
// means the program stays open.
TEST_F(StromTest, FirstStartWithoutKindFoldersCreatesAFileAndShowsItsSupplierReading)
{
    ChooseKind(Qt::Key_S);
    CreateFile({});
    strom->FormActivate();

    EXPECT_TRUE(QDir(kindFolder("Strom")).exists());
    EXPECT_TRUE(QFileInfo::exists(kindFolder("Strom") + QStringLiteral("/Haus.dbf")));
    EXPECT_TRUE(QFileInfo::exists(kindFolder("Strom") + QStringLiteral("/Haus.ndx")));
    EXPECT_TRUE(script->fileDialogs.empty());
    ASSERT_TRUE(strom->StromDBF.Active());
    EXPECT_EQ(strom->windowTitle(), QStringLiteral("Strom - Datei: Haus"));
    EXPECT_EQ(StatusPosition(), QStringLiteral("   1 / 1"));
    EXPECT_EQ(strom->EingabeFelder->EditEWerkDatum->text(), QStringLiteral("01.01.2026"));
    EXPECT_EQ(strom->EingabeFelder->EditDatum->text(), QStringLiteral("01.01.2026"));
    EXPECT_EQ(strom->EingabeFelder->EditWTag->text(), QStringLiteral("Donnerstag"));
    EXPECT_EQ(strom->EingabeFelder->ZaehlAlt->text(), QStringLiteral("1.000"));
    EXPECT_EQ(Balance(), QStringLiteral("0,00"));
    EXPECT_EQ(BalanceLabel(), QStringLiteral("Rückzahlung "));
    EXPECT_EQ(strom->EingabeFelder->LabelDM1->text(), QStringLiteral("EUR"));
    EXPECT_EQ(strom->EingabeFelder->Labelkwh1->text(), QStringLiteral("kWh"));
    EXPECT_EQ(pelumo::Program().dataFileBase, kindFolder("Strom") + QStringLiteral("/Haus"));
    EXPECT_FALSE(strom->CloseTimer->isActive());
}

// An existing file in the Wasser folder makes the window offer the open dialog in that folder,
// with the caption and filter asserted below. Opening Garten.dbf, which has two readings, ends on
// the second one, and the captions switch to cubic metres.
TEST_F(StromTest, FirstStartWithFilesOffersTheOpenDialogInTheKindFolder)
{
    MakeDataFile(kindFolder("Wasser") + QStringLiteral("/Garten.dbf"), {{"01.03.2026", 500}, {"01.04.2026", 530}});
    ChooseKind(Qt::Key_W);
    OpenAnswer(kindFolder("Wasser") + QStringLiteral("/Garten.dbf"));
    strom->FormActivate();

    ASSERT_EQ(script->fileDialogs.size(), 1u);
    EXPECT_EQ(script->fileDialogs[0].caption, QStringLiteral("Datei laden"));
    EXPECT_EQ(script->fileDialogs[0].directory, kindFolder("Wasser"));
    EXPECT_EQ(script->fileDialogs[0].filter, QStringLiteral("Ablesewerte (*.dbf)"));
    EXPECT_EQ(strom->windowTitle(), QStringLiteral("Wasser - Datei: Garten"));
    EXPECT_EQ(StatusPosition(), QStringLiteral("   2 / 2"));
    EXPECT_EQ(strom->PreisproKWh1->text(), QStringLiteral("&Preis pro m³"));
    EXPECT_EQ(strom->EingabeFelder->LabelKWh4->text(), QStringLiteral("m³"));
    EXPECT_TRUE(strom->OpenDone);
}

TEST_F(StromTest, FirstStartEndsWhenNothingIsChosenOrCreated)
{
    // "Programm beenden": no file dialog, no new-file dialog, the close timer ends it.
    ChooseKind(Qt::Key_B);
    strom->FormActivate();
    EXPECT_TRUE(strom->CloseTimer->isActive());
    EXPECT_TRUE(script->fileDialogs.empty());
    // Only one dialog in all: the selection itself.
    EXPECT_EQ(script->dialogs.size(), 1u);
}

// G chooses Gas, which has no files yet, so the new-file dialog comes up. Cancelling it leaves no
// table open, writes no .dbf into the Gas folder and starts the close timer.
TEST_F(StromTest, FirstStartEndsWhenTheNewFileDialogIsCancelled)
{
    ChooseKind(Qt::Key_G);
    NewFile cancelled;
    cancelled.save = false;
    CreateFile(cancelled);
    strom->FormActivate();
    EXPECT_FALSE(strom->StromDBF.Active());
    EXPECT_TRUE(strom->CloseTimer->isActive());
    EXPECT_TRUE(QDir(kindFolder("Gas")).entryList({QStringLiteral("*.dbf")}, QDir::Files).isEmpty());
}

// An empty path from the open dialog counts as cancelling: nothing is opened, and the close timer
// ends the program.
TEST_F(StromTest, FirstStartEndsWhenTheOpenDialogIsCancelled)
{
    MakeDataFile(kindFolder("Strom") + QStringLiteral("/Alt.dbf"), {{"01.03.2026", 500}});
    ChooseKind(Qt::Key_S);
    OpenAnswer(QString());
    strom->FormActivate();
    EXPECT_FALSE(strom->OpenDone);
    EXPECT_TRUE(strom->CloseTimer->isActive());
}

// A second FormActivate on the same window, and the first one on a window returning from the
// preview, must both skip the selection. The single queued answer is therefore the only dialog
// shown.
TEST_F(StromTest, ActivationRunsOnceAndNotOnTheReturnFromThePreview)
{
    ChooseKind(Qt::Key_B);
    strom->FormActivate();
    strom->FormActivate();   // a strict script fails on a second selection
    pelumo::TStrom other;
    other.PreviewReturn = true;
    other.FormActivate();
    EXPECT_EQ(script->dialogs.size(), 1u);
}

#ifdef PELUMO_DB_EXE
// From the first start to a second reading that another tool appended: after reopening,
// the window shows it with the balance of the worked example.
TEST_F(StromTest, WalkThroughFromFirstStartToAReadingAppendedByAnotherTool)
{
    ChooseKind(Qt::Key_S);
    CreateFile({});
    strom->FormActivate();
    ASSERT_TRUE(strom->StromDBF.Active());
    Activate();
    // Alt+F4 needs the active window. It hides the window and closes the table, and the window is
    // then destroyed before the tool writes the file.
    Keys(Qt::ALT | Qt::Key_F4);
    EXPECT_FALSE(strom->isVisible());
    EXPECT_FALSE(strom->StromDBF.Active());
    strom.reset();

    const QString file = kindFolder("Strom") + QStringLiteral("/Haus.dbf");
    // The tool appends a reading of 31.01.2026 at 1300 with the same prices, then recalculates the
    // file. Each run gets 20 seconds and must exit with 0; on failure its error output is shown.
    for (const QStringList& args : {QStringList{QStringLiteral("append"), file, QStringLiteral("datum=20260131"), QStringLiteral("zaehlneu=1300"),
                                                QStringLiteral("preiskwh=0.25"), QStringLiteral("grundpreis=120"), QStringLiteral("mwst=16"), QStringLiteral("abschlag=50")},
                                    QStringList{QStringLiteral("recalc"), file}}) {
        QProcess tool;
        tool.start(QStringLiteral(PELUMO_DB_EXE), args);
        ASSERT_TRUE(tool.waitForFinished(20000));
        ASSERT_EQ(tool.exitCode(), 0) << tool.readAllStandardError().toStdString();
    }

    strom = std::make_unique<pelumo::TStrom>();
    ChooseKind(Qt::Key_S);
    OpenAnswer(file);
    strom->FormActivate();
    // After reopening, the window stands on the appended reading: 300 units in January, 98,44 owed
    // against 49,32 paid. The balance of 49,32 − 98,44 = −49,12 is therefore a back payment, shown
    // in red.
    EXPECT_EQ(StatusPosition(), QStringLiteral("   2 / 2"));
    EXPECT_EQ(strom->EingabeFelder->EditMonat->text(), QStringLiteral("Januar"));
    EXPECT_EQ(strom->EingabeFelder->VerbrauchM->text(), QStringLiteral("300"));
    EXPECT_EQ(strom->EingabeFelder->BetragG->text(), QStringLiteral("98,44"));
    EXPECT_EQ(strom->EingabeFelder->Bezahlt->text(), QStringLiteral("49,32"));
    EXPECT_EQ(Balance(), QStringLiteral("-49,12"));
    EXPECT_EQ(BalanceLabel(), QStringLiteral("Nachzahlung"));
    EXPECT_EQ(strom->EingabeFelder->LabelPlusMinus->palette().color(QPalette::WindowText), QColor(Qt::red));

    Activate();
    // Ctrl+A goes to the first reading, whose balance of 0,00 carries the refund label in black.
    Keys(Qt::CTRL | Qt::Key_A);
    EXPECT_EQ(StatusPosition(), QStringLiteral("   1 / 2"));
    EXPECT_EQ(Balance(), QStringLiteral("0,00"));
    EXPECT_EQ(BalanceLabel(), QStringLiteral("Rückzahlung "));
    EXPECT_EQ(strom->EingabeFelder->LabelPlusMinus->palette().color(QPalette::WindowText), QColor(Qt::black));
}
#endif

} // namespace
