// The main window on an open data file: commands per tab, navigation, change of kind,
// index upkeep, recalculation on open, and the refusals that protect data files.
#include "strom_fixture.h"

#include "bookkeeping/core/index_upkeep.h"

#include <QFile>
#include <QFileInfo>
#include <QEnterEvent>
#include <QStatusTipEvent>

#include <gtest/gtest.h>

namespace {

using apptest::MakeDataFile;
using apptest::StromTest;
namespace f = bookkeeping::field;

// Opens a data file the way a first start does: Strom is chosen with the S key, and the file comes
// from the open dialog's answer. Afterwards the window stands on the last reading, as the "5 / 5"
// checks show.
class OpenFileTest : public StromTest {
protected:
    // Strom chosen, and the file opened through "Datei öffnen".
    void OpenStrom(const QString& name, const std::vector<apptest::Reading>& readings, bool recalculate = true)
    {
        file = kindFolder("Strom") + QStringLiteral("/") + name + QStringLiteral(".dbf");
        // An empty list writes nothing and reopens the file already on disk. The recalculation
        // test needs this after it edits the file behind the window.
        if (!readings.empty())
            MakeDataFile(file, readings, recalculate);
        ChooseKind(Qt::Key_S);
        OpenAnswer(file);
        strom->FormActivate();
        ASSERT_TRUE(strom->StromDBF.Active());
    }
    // Month-end readings of 2026, with counts rising from 1000 to 2000.
    void FiveReadings()
    {
        OpenStrom(QStringLiteral("Fuenf"), {{"01.01.2026", 1000}, {"31.01.2026", 1300}, {"28.02.2026", 1550},
                                            {"31.03.2026", 1800}, {"30.04.2026", 2000}});
    }
    QString file;
};

// Each tab's menu action must show that tab and only that tab's toolbar, and must enable the entry
// items only on the entry tab. The four file and settings items stay enabled on every tab, and the
// position panel is empty only on the chart tab.
TEST_F(OpenFileTest, EntryItemsAndToolbarsFollowTheTab)
{
    FiveReadings();
    const QList<QAction*> entryItems = {strom->MenuNeu, strom->MenuAendern, strom->MenuLoeschen, strom->MenuAnfang,
                                        strom->MenuZurueck, strom->MenuVor, strom->MenuEnde};
    const struct {
        QAction* key;
        QWidget* tab;
        QToolBar* toolbar;
        bool entryEnabled;
    } cases[] = {
        {strom->Liste1, strom->Liste, strom->ToolbarListe, false},
        {strom->Grafik1, strom->Grafik, strom->ToolbarGrafik, false},
        {strom->Eingabe1, strom->Eingabe, strom->ToolbarEingabe, true},
    };
    for (const auto& c : cases) {
        // Names the tab in each failure, since the same checks run three times.
        SCOPED_TRACE(c.tab->objectName().toStdString());
        c.key->trigger();
        EXPECT_EQ(strom->PageControl1->currentWidget(), c.tab);
        for (QToolBar* bar : {strom->ToolbarEingabe, strom->ToolbarListe, strom->ToolbarGrafik})
            EXPECT_EQ(ToolbarShown(bar), bar == c.toolbar) << bar->objectName().toStdString();
        for (QAction* item : entryItems)
            EXPECT_EQ(item->isEnabled(), c.entryEnabled) << item->objectName().toStdString();
        for (QAction* always : {strom->MenuNeueDatei, strom->Programmwechseln1, strom->Neuberechnen1, strom->Whrungszeichen1})
            EXPECT_TRUE(always->isEnabled());
        EXPECT_EQ(strom->StatusPanel1->text().isEmpty(), c.tab == strom->Grafik);
    }
    EXPECT_EQ(StatusPosition(), QStringLiteral("   5 / 5"));
}

// A tab's shortcut pressed while that tab is already shown must not rebuild it: ListeVeraltet is
// set by hand and stays set. On the list tab the entry items are disabled. Alt+E brings back the
// entry tab and its toolbar, and Ctrl+A then reaches the first of five readings.
TEST_F(OpenFileTest, TabKeyOfTheActiveTabDoesNothing)
{
    FiveReadings();
    Activate();
    Keys(Qt::ALT | Qt::Key_L);
    ASSERT_EQ(strom->PageControl1->currentWidget(), strom->Liste);
    strom->ListeVeraltet = true;
    Keys(Qt::ALT | Qt::Key_L);   // no rebuild: the tab was not switched
    EXPECT_TRUE(strom->ListeVeraltet);
    EXPECT_FALSE(strom->MenuAnfang->isEnabled());
    Keys(Qt::ALT | Qt::Key_E);
    EXPECT_EQ(strom->PageControl1->currentWidget(), strom->Eingabe);
    EXPECT_TRUE(ToolbarShown(strom->ToolbarEingabe));
    Keys(Qt::CTRL | Qt::Key_A);
    EXPECT_EQ(StatusPosition(), QStringLiteral("   1 / 5"));
}

// The lambda reads the buttons in the order Anfang, Zurück, Vor, Ende. At the last reading only
// the first two are enabled, in the middle all four, and at the first reading only the last two.
// Vor at the end and Zurück at the start move nothing. Two steps back from 5 give 3, the reading
// of 28.02.2026.
TEST_F(OpenFileTest, NavigationMovesInDateOrderAndGreysTheEnds)
{
    FiveReadings();
    auto buttons = [this] {
        return std::vector<bool>{strom->BtnAnfang->isEnabled(), strom->BtnZurueck->isEnabled(),
                                 strom->BtnVor->isEnabled(), strom->BtnEnde->isEnabled()};
    };
    EXPECT_EQ(StatusPosition(), QStringLiteral("   5 / 5"));
    EXPECT_EQ(buttons(), (std::vector<bool>{true, true, false, false}));
    strom->BtnVorClick();   // at the end nothing moves
    EXPECT_EQ(StatusPosition(), QStringLiteral("   5 / 5"));
    strom->BtnZurueckClick();
    strom->BtnZurueckClick();
    EXPECT_EQ(StatusPosition(), QStringLiteral("   3 / 5"));
    EXPECT_EQ(strom->EingabeFelder->EditDatum->text(), QStringLiteral("28.02.2026"));
    EXPECT_EQ(buttons(), (std::vector<bool>{true, true, true, true}));
    strom->BtnAnfangClick();
    EXPECT_EQ(StatusPosition(), QStringLiteral("   1 / 5"));
    EXPECT_EQ(buttons(), (std::vector<bool>{false, false, true, true}));
    strom->BtnZurueckClick();
    EXPECT_EQ(StatusPosition(), QStringLiteral("   1 / 5"));
    EXPECT_TRUE(strom->MenuZurueck->isEnabled());   // menu items keep their tab state
    strom->BtnEndeClick();
    EXPECT_EQ(StatusPosition(), QStringLiteral("   5 / 5"));
}

// Both refusals must leave the window as it was. Wasser has a file, but the open dialog returns an
// empty path; Gas has none, and its new-file dialog is cancelled. Kind, unit, captions, title and
// the open Fuenf.dbf all stay. Unlike a cancelled first start, the close timer is not started.
TEST_F(OpenFileTest, CancelledChangeOfKindKeepsKindCaptionsAndFile)
{
    FiveReadings();
    MakeDataFile(kindFolder("Wasser") + QStringLiteral("/Garten.dbf"), {{"01.03.2026", 500}});
    const QString title = strom->windowTitle();
    ChooseKind(Qt::Key_W);
    OpenAnswer(QString());
    strom->Programmwechseln1Click();
    // A kind without files and the new-file dialog cancelled: the same.
    ChooseKind(Qt::Key_G);
    NewFile cancelled;
    cancelled.save = false;
    CreateFile(cancelled);
    strom->Programmwechseln1Click();

    EXPECT_EQ(pelumo::Program().kindName, QStringLiteral("Strom"));
    EXPECT_EQ(pelumo::Program().unitText, QStringLiteral("kWh"));
    EXPECT_EQ(strom->windowTitle(), title);
    EXPECT_EQ(strom->PreisproKWh1->text(), QStringLiteral("&Preis pro kWh"));
    EXPECT_EQ(strom->EingabeFelder->Labelkwh2->text(), QStringLiteral("kWh"));
    EXPECT_TRUE(strom->StromDBF.Active());
    EXPECT_EQ(QFileInfo(QString::fromStdString(strom->StromDBF.OpenFileName())).fileName(), QStringLiteral("Fuenf.dbf"));
    EXPECT_FALSE(strom->CloseTimer->isActive());
}

// Choosing Wasser and opening Garten.dbf, which has one reading, switches the kind, the title and
// the unit captions, and ends on that reading.
TEST_F(OpenFileTest, ChangeOfKindOpensAFileOfTheNewKind)
{
    FiveReadings();
    const QString garten = kindFolder("Wasser") + QStringLiteral("/Garten.dbf");
    MakeDataFile(garten, {{"01.03.2026", 500}});
    ChooseKind(Qt::Key_W);
    OpenAnswer(garten);
    strom->Programmwechseln1Click();
    EXPECT_EQ(pelumo::Program().kindName, QStringLiteral("Wasser"));
    EXPECT_EQ(strom->windowTitle(), QStringLiteral("Wasser - Datei: Garten"));
    EXPECT_EQ(strom->EingabeFelder->LabelKWh3->text(), QStringLiteral("m³"));
    EXPECT_EQ(StatusPosition(), QStringLiteral("   1 / 1"));
}

// A missing index, one that no longer counts every record, and one of another key are
// rebuilt without a word to the user, and the readings come in date order.
TEST_F(OpenFileTest, DamagedIndexesAreRebuiltSilently)
{
    const QString path = kindFolder("Strom") + QStringLiteral("/Index.dbf");
    const QString index = kindFolder("Strom") + QStringLiteral("/Index.ndx");
    // The table is opened without the index, so the appended reading of 15.01.2026 is missing from
    // the index, which then counts three of the four records.
    auto appendBehindTheIndex = [&] {
        xbase::TTzDbf table("Anderes");
        table.SetDbfFileName(path.toStdString());
        table.SetActive(true);
        table.ClearRecord();
        table.SetDField(f::kDatum, "15.01.2026");
        table.SetLongField(f::kZaehlNeu, 1100);
        table.Append();
        table.SetActive(false);
    };
    // An index on the count orders the readings 900, 1000, 1300. That differs from date order
    // because the third reading has the lowest count.
    auto indexOfAnotherKey = [&] {
        xbase::TTzDbf table("Fremd");
        table.SetDbfFileName(path.toStdString());
        table.SetActive(true);
        table.MakeIndex(index.toStdString(), "ZaehlNeu");
        table.SetActive(false);
    };
    const std::function<void()> damages[] = {[&] { QFile::remove(index); }, appendBehindTheIndex, indexOfAnotherKey};
    // Each damage starts from a destroyed window and fresh files, so one case's index cannot carry
    // over into the next.
    for (const auto& damage : damages) {
        strom.reset();
        QFile::remove(path);
        QFile::remove(index);
        MakeDataFile(path, {{"01.01.2026", 1000}, {"31.01.2026", 1300}, {"28.02.2026", 900}});
        damage();
        strom = std::make_unique<pelumo::TStrom>();
        ChooseKind(Qt::Key_S);
        OpenAnswer(path);
        strom->FormActivate();
        ASSERT_TRUE(strom->StromDBF.Active());
        EXPECT_TRUE(QFileInfo::exists(index));
        EXPECT_TRUE(script->messages.empty());
        strom->BtnAnfangClick();
        // Walks forward from the first reading once per record and collects the dates as yyyyMMdd,
        // so 28.02.2026 becomes 20260228 and sorting the strings sorts the dates.
        QStringList dates;
        for (int n = 0; n < strom->StromDBF.RecCount(); ++n) {
            const QString d = strom->EingabeFelder->EditDatum->text();
            dates << d.mid(6) + d.mid(3, 2) + d.left(2);
            strom->BtnVorClick();
        }
        QStringList sorted = dates;
        sorted.sort();
        EXPECT_EQ(dates, sorted);
        // After the walk the cursor stands on the last record, because Vor at the end moved
        // nothing, so the position equals the record count.
        EXPECT_TRUE(StatusPosition().endsWith(QStringLiteral(" / ") + QString::number(strom->StromDBF.RecCount())));
        EXPECT_EQ(StatusPosition().left(4).trimmed().toInt(), strom->StromDBF.RecCount());
    }
}

// setField changes one real field of the record at a given position in index order, without
// recalculating. A stale total in the second record alone is left as it is on opening and shows
// "1,00". A payment written into the first record makes the opening recalculate everything: the
// total returns to 98,44 and the first record's paid amount to 0,00.
TEST_F(OpenFileTest, OnlyAFirstRecordThatIsNotCleanStartsTheRecalculation)
{
    const QString path = kindFolder("Strom") + QStringLiteral("/Rechnen.dbf");
    MakeDataFile(path, {{"01.01.2026", 1000}, {"31.01.2026", 1300}});
    auto setField = [&](int position, const char* name, double value) {
        xbase::TTzDbf table("Aendern");
        table.SetDbfFileName(path.toStdString());
        table.SetActive(true);
        // The index next to the data file sets the order that GoTop and Skip follow, so position 1
        // is the earliest reading.
        table.SetIndexTo(QString(path).replace(QStringLiteral(".dbf"), QStringLiteral(".ndx")).toStdString());
        table.GoTop();
        table.Skip(position - 1);
        table.SetRealField(name, value);
        table.RLock();
        ASSERT_TRUE(table.Replace());
        table.UnLock();
        table.SetActive(false);
    };
    setField(2, f::kBetragG, 1.0);   // first record clean: the stale total stays
    // OpenStrom with no readings reopens the file as changed, and the window stands on the second
    // reading.
    OpenStrom(QStringLiteral("Rechnen"), {});
    EXPECT_EQ(strom->EingabeFelder->BetragG->text(), QStringLiteral("1,00"));

    // The window is destroyed before the file is written again.
    strom.reset();
    setField(1, f::kBezahlt, 5.0);   // first record not clean: everything is recalculated
    strom = std::make_unique<pelumo::TStrom>();
    OpenStrom(QStringLiteral("Rechnen"), {});
    EXPECT_EQ(strom->EingabeFelder->BetragG->text(), QStringLiteral("98,44"));
    strom->BtnAnfangClick();
    EXPECT_EQ(strom->EingabeFelder->Bezahlt->text(), QStringLiteral("0,00"));
}

// Choosing the open file in the delete dialog is refused with a message, and both the file and the
// table stay. Another file is kept when the question is answered No, and removed together with its
// index when answered Yes.
TEST_F(OpenFileTest, TheOpenFileCannotBeDeletedOthersAfterConfirmation)
{
    FiveReadings();
    const QString other = kindFolder("Strom") + QStringLiteral("/Alt.dbf");
    MakeDataFile(other, {{"01.01.2025", 10}});

    OpenAnswer(file);
    strom->MenuDateiLoeschenClick();
    EXPECT_TRUE(QFileInfo::exists(file));
    EXPECT_TRUE(script->lastMessage().contains(QStringLiteral("geöffnete Datei"))) << script->lastMessage().toStdString();
    EXPECT_TRUE(strom->StromDBF.Active());

    OpenAnswer(other);
    script->messageAnswers.push_back(pelumo::MessageResult::No);
    strom->MenuDateiLoeschenClick();
    EXPECT_EQ(script->lastMessage(), QStringLiteral("Soll die Datei\nAlt.dbf\ngelöscht werden?"));
    EXPECT_TRUE(QFileInfo::exists(other));

    OpenAnswer(other);
    script->messageAnswers.push_back(pelumo::MessageResult::Yes);
    strom->MenuDateiLoeschenClick();
    EXPECT_FALSE(QFileInfo::exists(other));
    EXPECT_FALSE(QFileInfo::exists(kindFolder("Strom") + QStringLiteral("/Alt.ndx")));
    EXPECT_EQ(script->fileDialogs.back().caption, QStringLiteral("Datei löschen"));
}

// A table with only a name field and a date field is not a reading file. Opening it is refused
// with a message, its bytes stay unchanged, and Fuenf.dbf stays open with its title and position
// and no close timer.
TEST_F(OpenFileTest, AForeignTableIsRefusedAndTheOpenFileStays)
{
    FiveReadings();
    const QString foreign = kindFolder("Strom") + QStringLiteral("/Adressen.dbf");
    {
        xbase::TTzDbf table("Fremd");
        table.DbfFields = {"name, C, 20, 0", "datum, D, 8, 0"};
        table.SetDbfFileName(foreign.toStdString());
        table.SetActive(true);
        table.SetActive(false);
    }
    const auto before = testsupport::ReadBytes(foreign.toStdString());
    OpenAnswer(foreign);
    strom->MenuDateioeffnenClick();
    EXPECT_TRUE(script->lastMessage().contains(QStringLiteral("keine Ablesedatei"))) << script->lastMessage().toStdString();
    EXPECT_EQ(testsupport::ReadBytes(foreign.toStdString()), before);
    EXPECT_TRUE(strom->StromDBF.Active());
    EXPECT_EQ(strom->windowTitle(), QStringLiteral("Strom - Datei: Fuenf"));
    EXPECT_EQ(StatusPosition(), QStringLiteral("   5 / 5"));
    EXPECT_FALSE(strom->CloseTimer->isActive());
}

// With the fourth reading current, the index is truncated to zero bytes. Reorganising rebuilds it,
// keeps the fourth reading current and restores date order from the first reading.
TEST_F(OpenFileTest, ReorganisingRebuildsTheIndexAndKeepsTheReading)
{
    FiveReadings();
    strom->BtnZurueckClick();
    const QString index = QString(file).replace(QStringLiteral(".dbf"), QStringLiteral(".ndx"));
    QFile::resize(index, 0);
    strom->Datenreorganisieren1Click();
    EXPECT_EQ(StatusPosition(), QStringLiteral("   4 / 5"));
    EXPECT_GT(QFileInfo(index).size(), 0);
    strom->BtnAnfangClick();
    EXPECT_EQ(strom->EingabeFelder->EditDatum->text(), QStringLiteral("01.01.2026"));
}

// Hilfe2Click creates a help window as a child of the main window, opened at topic 1. Every
// context listed by HelpContexts must have text. F1 pressed on the focused tab bar of the list tab
// switches the help to topic 10.
TEST_F(OpenFileTest, HelpOpensTheTopicOfTheFocusedPart)
{
    FiveReadings();
    strom->Hilfe2Click();
    auto* help = strom->findChild<pelumo::HelpWindow*>();
    ASSERT_NE(help, nullptr);
    EXPECT_EQ(help->currentTopic(), 1);
    EXPECT_FALSE(help->browser()->toPlainText().isEmpty());
    for (int context : pelumo::HelpContexts()) {
        help->showTopic(context);
        EXPECT_FALSE(help->browser()->toPlainText().isEmpty()) << context;
    }
    Activate();
    strom->Liste1->trigger();
    strom->PageControl1->tabBar()->setFocus();
    QTest::keyClick(strom->PageControl1->tabBar(), Qt::Key_F1);
    EXPECT_EQ(help->currentTopic(), 10);
}

} // namespace

namespace {

// The fourth reading's total is overwritten through the window's own table. Recalculating from the
// list tab returns to the entry tab, keeps the fourth reading current and restores the total to
// more than 100. The list is marked stale, every busy state is ended and the gauge is hidden
// again.
TEST_F(OpenFileTest, RecalculationRestoresDerivedFieldsAndKeepsTheReading)
{
    FiveReadings();
    strom->BtnZurueckClick();
    strom->StromDBF.SetRealField(f::kBetragG, 1.0);
    strom->StromDBF.RLock();
    ASSERT_TRUE(strom->StromDBF.Replace());
    strom->StromDBF.UnLock();
    strom->Liste1->trigger();
    strom->Neuberechnen1Click();
    EXPECT_EQ(strom->PageControl1->currentWidget(), strom->Eingabe);
    EXPECT_EQ(StatusPosition(), QStringLiteral("   4 / 5"));
    EXPECT_NE(strom->EingabeFelder->BetragG->text(), QStringLiteral("1,00"));
    EXPECT_GT(strom->StromDBF.GetRealField(f::kBetragG), 100.0);
    EXPECT_TRUE(strom->ListeVeraltet);
    EXPECT_EQ(script->busyDepth, 0);
    EXPECT_FALSE(strom->PanelGauge->isVisible());
}

// A status-tip event sent to the entry toolbar lands in StatusPanel0. The tooltips and the
// settings item's status tip are checked as exact texts.
TEST_F(OpenFileTest, HintsGoToTheFirstStatusPanel)
{
    FiveReadings();
    QStatusTipEvent tip(strom->BtnNeu->statusTip());
    QApplication::sendEvent(strom->ToolbarEingabe, &tip);
    EXPECT_EQ(strom->StatusPanel0->text(), QStringLiteral("Neue Ablesung eingeben"));
    EXPECT_EQ(strom->BtnNeu->toolTip(), QStringLiteral("Neue Ablesung"));
    EXPECT_EQ(strom->BtnCopyBitmap->toolTip(), QStringLiteral("Kopiert die Grafik in \ndie Zwischenablage"));
    EXPECT_EQ(strom->Grundpreis1->statusTip(), QStringLiteral("Jahresgrundpreis ändern"));
}

// A hint stays until the mouse enters a control without one, as the selection picture's
// "wird geladen" must not stay on the status line while the user works in the file.
TEST_F(OpenFileTest, AHintGoesWhenTheMouseEntersAControlWithoutOne)
{
    FiveReadings();
    QStatusTipEvent loading(QStringLiteral(" der Programmteil STROM wird geladen"));
    QApplication::sendEvent(strom->ToolbarEingabe, &loading);
    ASSERT_EQ(strom->StatusPanel0->text(), QStringLiteral(" der Programmteil STROM wird geladen"));

    // An enter event at a point inside the widget, as the mouse would send it.
    const auto enter = [](QWidget* widget) {
        QEnterEvent event(QPointF(1, 1), QPointF(1, 1), QPointF(1, 1));
        QApplication::sendEvent(widget, &event);
    };
    // The button's widget carries the hint "Neue Ablesung eingeben", which replaces the old one.
    // The entry tab has no hint, so entering it clears the panel.
    enter(strom->ToolbarEingabe->widgetForAction(strom->BtnNeu));
    EXPECT_EQ(strom->StatusPanel0->text(), QStringLiteral("Neue Ablesung eingeben"));
    enter(strom->Eingabe);
    EXPECT_EQ(strom->StatusPanel0->text(), QString());
}

} // namespace
