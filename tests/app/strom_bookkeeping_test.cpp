// The bookkeeping commands inside the main window: the menu items open their dialogs in
// the right mode, the filter buttons share one state with the range label, "Neu
// berechnen" and another file remove the filter, and the currency reaches the labels.
#include "app/entry_tab.h"
#include "controls/qn_edit.h"
#include "app/strom.h"
#include "app_fixture.h"
#include "bookkeeping/core/reading_schema.h"
#include "bookkeeping/dialogs/form_aenderungen.h"
#include "bookkeeping/dialogs/form_filter.h"
#include "bookkeeping/dialogs/form_waehrung.h"
#include "bookkeeping/dialogs/neuanlage.h"
#include "controls/ez_date_edit.h"
#include "controls/tz_edit.h"
#include "controls/tz_ez_date_edit.h"
#include "bookkeeping/dialogs/dialog_script.h"
#include "support/scripted_ui_services.h"
#include "xbase/component/tz_dbf.h"

#include <QAction>
#include <QLabel>
#include <QPushButton>
#include <QTest>

namespace {

using pelumo::TStrom;

// Writes a new table in the reading schema with two records, 01.01.2020 at 1000 and 01.03.2020 at
// 1600, with equal prices, 19 percent tax and "DM" as the currency. The derived fields are left
// for the window to work out. The table is closed at the end so that the window's open call finds
// the finished file.
void MakeTwoReadings(const QString& dbfPath)
{
    xbase::TTzDbf table("Neu");
    table.SetDbfFileName(dbfPath.toStdString());
    table.DbfFields = bookkeeping::ReadingFieldLines();
    table.SetExclusive(true);
    table.SetActive(true);
    for (const auto& [date, count] : {std::pair{"01.01.2020", 1000}, std::pair{"01.03.2020", 1600}}) {
        table.ClearRecord();
        table.SetDField("datum", date);
        table.SetLongField("zaehlneu", count);
        table.SetRealField("preiskwh", 0.25);
        table.SetRealField("grundpreis", 120);
        table.SetLongField("mwst", 19);
        table.SetRealField("abschlag", 50);
        table.SetCField("waehrung", "DM");
        table.ALock();
        table.Append();
        table.UnLock();
    }
    table.SetActive(false);
}

// Dialog cannot be deduced from a lambda passed as a std::function, so every caller names the
// dialog type, as in WhenShown<pelumo::TFormFilter>. The steps run when a dialog of that type is
// shown.
template <typename Dialog>
void WhenShown(testsupport::ScriptedUiServices& ui, std::function<void(Dialog&)> steps)
{
    testsupport::WhenDialogShown<Dialog>(ui, std::move(steps));
}

void Type(QLineEdit* edit, const QString& text)
{
    testsupport::TypeInto(edit, text);
}

// Each test starts with the Strom kind chosen and konto.dbf from MakeTwoReadings open in a fresh
// window.
class StromBookkeepingTest : public apptest::AppTest {
protected:
    void SetUp() override
    {
        AppTest::SetUp();
        pelumo::Program().chooseKind(pelumo::UtilityKind::Strom);
        QDir().mkpath(kindFolder("Strom"));
        path = kindFolder("Strom") + QStringLiteral("/konto.dbf");
        MakeTwoReadings(path);
        window = std::make_unique<TStrom>();
        // The file answer has to be queued before MenuDateioeffnenClick, which takes it in place
        // of a file dialog.
        ui->fileAnswers.push_back(path);
        window->MenuDateioeffnenClick();
        ASSERT_TRUE(window->StromDBF.Active());
    }
    void TearDown() override
    {
        // Every queued dialog answer must have been used. A test whose dialog never appeared
        // therefore fails here instead of passing unnoticed.
        EXPECT_TRUE(ui->dialogAnswers.empty());
        window.reset();
        AppTest::TearDown();
    }

    // Only queues the answer. The caller must then trigger one of the filter buttons; the dialog
    // that button shows receives the from-date and is closed with OK.
    void SetFilterFrom(const QString& date)
    {
        WhenShown<pelumo::TFormFilter>(*ui, [date](pelumo::TFormFilter& d) {
            Type(d.EditDatumVon, date);
            QTest::mouseClick(d.BtnFilterOk, Qt::LeftButton);
        });
    }

    testsupport::ScopedUiScript ui;
    std::unique_ptr<TStrom> window;
    QString path;
};

// A fresh answer is queued before each trigger, so each of the five items must show exactly its
// own dialog, identified by its heading. Cancelling leaves the data unchanged for the next item.
TEST_F(StromBookkeepingTest, EachSettingsItemOpensTheChangeDialogInItsMode)
{
    const std::pair<QAction*, QString> items[] = {
        {window->VersorgerDaten1, "Daten der Versorger-Ablesung"}, {window->Grundpreis1, "Daten für Grundpreis"},
        {window->PreisproKWh1, "Daten für kWh"},                   {window->AbschlagproMonat1, "Daten für Abschlag"},
        {window->MWSt1, "Daten für MWSt"}};
    for (const auto& [item, heading] : items) {
        WhenShown<pelumo::TFormAenderungen>(*ui, [heading](pelumo::TFormAenderungen& d) {
            EXPECT_EQ(d.Label1->text(), heading);
            QTest::mouseClick(d.BtnAbbrechen, Qt::LeftButton);
        });
        item->trigger();
    }
}

// The date saved in the supplier data becomes the start of the period in three places: the entry
// tab, the program-wide first reading date, and a list marked stale for rebuilding.
TEST_F(StromBookkeepingTest, SupplierDataChangeReachesBeginnZeitraum)
{
    WhenShown<pelumo::TFormAenderungen>(*ui, [](pelumo::TFormAenderungen& d) {
        Type(d.EditDatum, "15.12.2019");
        QTest::mouseClick(d.BtnSpeichern, Qt::LeftButton);
    });
    window->VersorgerDaten1->trigger();
    EXPECT_EQ(window->EingabeFelder->EditEWerkDatum->text(), "15.12.2019");
    EXPECT_EQ(pelumo::Program().firstReadingDate, "15.12.2019");
    EXPECT_TRUE(window->ListeVeraltet);
}

// The filter is set through the first button and must check all three buttons; recalculation drops
// it. It is then set through the second button and dropped by opening a file, here the same
// konto.dbf. Afterwards the button tooltip reads "Filter setzen" again.
TEST_F(StromBookkeepingTest, FilterButtonsShareTheirStateAndAreReleasedByRecalculationAndAnotherFile)
{
    SetFilterFrom("01.02.2020");
    window->BtnFilter1->trigger();
    EXPECT_EQ(window->FilterText->text(), "vom: 01.02.2020 - bis: letzte Ablesung");
    for (QAction* button : {window->BtnFilter1, window->BtnFilter2, window->BtnFilter3})
        EXPECT_TRUE(button->isChecked());
    EXPECT_TRUE(window->StromDBF.IsFilterOn());

    window->Neuberechnen1->trigger();
    EXPECT_FALSE(window->StromDBF.IsFilterOn());
    EXPECT_EQ(window->FilterText->text(), "Kein Filter gesetzt");
    EXPECT_FALSE(window->BtnFilter2->isChecked());

    SetFilterFrom("01.02.2020");
    window->BtnFilter2->trigger();
    EXPECT_TRUE(window->BtnFilter3->isChecked());
    ui->fileAnswers.push_back(path);
    window->MenuDateioeffnenClick();
    EXPECT_FALSE(window->StromDBF.IsFilterOn());
    EXPECT_EQ(window->FilterText->text(), "Kein Filter gesetzt");
    EXPECT_FALSE(window->BtnFilter1->isChecked());
    EXPECT_EQ(window->BtnFilter1->toolTip(), "Filter setzen");
}

// The date is typed as bare digits. The new reading, 01.02.2020 at 1300, falls between the two
// others. Afterwards the shown record is the later one, 01.03.2020, now number 3, with consumption
// 1600 − 1300 = 300 measured against the inserted reading.
TEST_F(StromBookkeepingTest, NewReadingIsRecalculatedAndShown)
{
    WhenShown<pelumo::TNeuanlage>(*ui, [](pelumo::TNeuanlage& d) {
        Type(d.EditDatum, "01022020");
        Type(d.EditZaehlstand, "1300");
        QTest::mouseClick(d.BtnSpeichern, Qt::LeftButton);
    });
    window->MenuNeu->trigger();
    EXPECT_EQ(window->StromDBF.RecCount(), 3);
    EXPECT_EQ(window->StromDBF.GetDField("datum"), "01.03.2020");
    EXPECT_EQ(window->StromDBF.GetLongField("ablesenr"), 3);
    EXPECT_EQ(window->StromDBF.GetLongField("verbrauchm"), 300);
}

// The first record, 01.01.2020, carries the supplier reading. Once its deletion is confirmed with
// Ok, the remaining reading of 01.03.2020 takes over the start date and becomes number 1. Its
// consumption is 0, since no reading lies before it.
TEST_F(StromBookkeepingTest, DeletingTheSupplierReadingHandsOverTheStart)
{
    window->MenuAnfang->trigger();
    ui->messageAnswers.push_back(pelumo::MessageResult::Ok);
    window->MenuLoeschen->trigger();
    EXPECT_EQ(ui->lastMessage(), "Datensatz löschen ?");
    EXPECT_EQ(window->StromDBF.RecCount(), 1);
    EXPECT_EQ(window->EingabeFelder->EditEWerkDatum->text(), "01.03.2020");
    EXPECT_EQ(window->StromDBF.GetLongField("ablesenr"), 1);
    EXPECT_EQ(window->StromDBF.GetLongField("verbrauchm"), 0);
}

// The currency is typed in lower case, then stored and shown as "EUR".
TEST_F(StromBookkeepingTest, CurrencyReachesTheLabels)
{
    WhenShown<pelumo::TFormWaehrung>(*ui, [](pelumo::TFormWaehrung& d) {
        Type(d.TzEditWz, "eur");
        QTest::mouseClick(d.BtnSpeichern, Qt::LeftButton);
    });
    window->Whrungszeichen1->trigger();
    EXPECT_EQ(pelumo::Program().currencyText, "EUR");
    EXPECT_EQ(window->EingabeFelder->LabelDM1->text(), "EUR");
}

} // namespace
