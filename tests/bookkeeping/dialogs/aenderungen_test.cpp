// Tariff and supplier data changes through TFormAenderungen: the five modes' captions, the
// meter count determined or typed, the checks, and the file after each change.

#include "dialogs_fixture.h"

#include "bookkeeping/dialogs/date_field.h"
#include "bookkeeping/dialogs/form_aenderungen.h"

using bookkeeping::ChangeMode;
using pelumo::TFormAenderungen;

namespace {

// Fixture over DialogsTest. The file is table, the message script is ui, and recalcs counts
// recalculations.
class AenderungenTest : public DialogsTest {
protected:
    // 1 Jan 1000, 11 Jan 1100, 31 Jan 1301.
    void ThreeReadings()
    {
        // Counts rise 100 in 10 days, then 201 in 20 days. The interpolation and estimate tests
        // compute from these gaps. Only the first reading, the supplier reading, carries a
        // currency symbol.
        Add(*table, {"01.01.2001", 1000, 0.25, 120, 16, 50, "DM"});
        Add(*table, {"11.01.2001", 1100, 0.25, 120, 16, 50});
        Add(*table, {"31.01.2001", 1301, 0.25, 120, 16, 50});
    }

    // A change typed in full; count empty: determined with the button.
    void ChangeFrom(ChangeMode mode, const QString& date, const QString& value, const QString& count = {})
    {
        // The dialog is modal, so its steps are queued before EWerkDaten1Click opens it. The date
        // is typed before the determination button is clicked, since the count is determined for
        // that date.
        WhenShown<TFormAenderungen>([date, value, count](TFormAenderungen& d) {
            TypeDate(d.EditDatum, date);
            if (count.isEmpty())
                Click(d.BtnZStand);
            else
                Type(d.EditZStand, count);
            Type(d.EditWert, value);
            Click(d.BtnSpeichern);
        });
        Commands().EWerkDaten1Click(mode);
    }

    // Runs the dialog with steps that end in a refusal, then cancels it; the file must not change.
    void ExpectRefused(ChangeMode mode, std::function<void(TFormAenderungen&)> steps, const QString& message,
                       const char* focusName)
    {
        // A byte snapshot of the file, compared after the cancel to prove nothing was written.
        const auto before = FileBytes();
        // Clearing the messages makes lastMessage the refusal from this run only.
        ui->messages.clear();
        WhenShown<TFormAenderungen>([this, steps, message, focusName](TFormAenderungen& d) {
            steps(d);
            Click(d.BtnSpeichern);
            EXPECT_EQ(ui->lastMessage(), message);
            // After a refusal the dialog stays open with focus on the field named by focusName,
            // before the test cancels it.
            EXPECT_TRUE(d.isVisible());
            ASSERT_NE(d.focusWidget(), nullptr);
            EXPECT_EQ(d.focusWidget()->objectName(), focusName);
            Click(d.BtnAbbrechen);
        });
        Commands().EWerkDaten1Click(mode);
        EXPECT_TRUE(Commands().FormAenderungen()->ChangeCancelled());
        EXPECT_EQ(FileBytes(), before) << message.toStdString();
    }
};

} // namespace

TEST_F(AenderungenTest, EachModeShowsItsHeadingCaptionsAndFields)
{
    ThreeReadings();
    // The unit appears in the heading and the value caption of the PricePerUnit mode, as in "Preis
    // pro m³".
    unit = QStringLiteral("m³");
    struct Case {
        ChangeMode mode;
        QString heading, valueCaption;
    };
    const Case cases[] = {
        {ChangeMode::BasePrice, "Daten für Grundpreis", "Grundpreis pro Jahr"},
        {ChangeMode::PricePerUnit, "Daten für m³", "Preis pro m³"},
        {ChangeMode::Instalment, "Daten für Abschlag", "Abschlag pro Monat"},
        {ChangeMode::TaxRate, "Daten für MWSt", "MWSt"},
    };
    for (const auto& c : cases) {
        WhenShown<TFormAenderungen>([&c](TFormAenderungen& d) {
            EXPECT_EQ(d.windowTitle(), "Änderungen");
            EXPECT_EQ(d.Label1->text(), c.heading);
            EXPECT_EQ(d.EditWertCaption->text(), c.valueCaption);
            EXPECT_EQ(d.EditWert->accessibleName(), c.valueCaption);
            EXPECT_EQ(d.EditDatumCaption->text(), "Datum bei Änderung");
            EXPECT_EQ(d.EditZStandCaption->text(), "Zählerstand bei Änderung");
            EXPECT_TRUE(d.EditWert->isVisible());
            EXPECT_TRUE(d.BtnZStand->isVisible());
            EXPECT_FALSE(d.Label2->isVisible());
            // In the four change modes the count starts empty. Supplier mode instead prefills the
            // supplier reading's 1000.
            EXPECT_TRUE(d.EditZStand->text().isEmpty());
            Click(d.BtnAbbrechen);
        });
        Commands().EWerkDaten1Click(c.mode);
    }
    WhenShown<TFormAenderungen>([](TFormAenderungen& d) {
        EXPECT_EQ(d.Label1->text(), "Daten der Versorger-Ablesung");
        EXPECT_EQ(d.EditDatumCaption->text(), "Datum der Ablesung");
        EXPECT_EQ(d.EditZStandCaption->text(), "Zählerstand bei Ablesung");
        EXPECT_EQ(d.EditZStand->text(), "1000");
        EXPECT_EQ(d.Label2->text(), "Diese Werte nur ändern, falls sie fehlerhaft sind!");
        EXPECT_TRUE(d.Label2->isVisible());
        EXPECT_FALSE(d.EditWert->isVisible());
        EXPECT_FALSE(d.BtnZStand->isVisible());
        Click(d.BtnAbbrechen);
    });
    Commands().EWerkDaten1Click(ChangeMode::SupplierData);
    // Cancelling in every mode triggers no recalculation.
    EXPECT_EQ(recalcs, 0);
}

// With the supplier reading as the only record, the determination button is hidden.
TEST_F(AenderungenTest, DeterminationIsHiddenWithOnlyTheSupplierReading)
{
    Add(*table, {"01.01.2001", 1000, 0.25, 120, 16, 50, "DM"});
    WhenShown<TFormAenderungen>([](TFormAenderungen& d) {
        EXPECT_FALSE(d.BtnZStand->isVisible());
        Click(d.BtnAbbrechen);
    });
    Commands().EWerkDaten1Click(ChangeMode::BasePrice);
}

// Saving the same price on the same existing date twice recalculates and shows the entry tab each
// time. It still leaves one "kWh" mark on the 11.01 row, and 0,3 from there to the end.
TEST_F(AenderungenTest, PriceChangeOnAnExistingReadingIsMarkedOnce)
{
    ThreeReadings();
    ChangeFrom(ChangeMode::PricePerUnit, "11.01.2001", "0,3");
    ChangeFrom(ChangeMode::PricePerUnit, "11.01.2001", "0,3");
    EXPECT_EQ(recalcs, 2);
    EXPECT_EQ(entryTabShown, 2);
    EXPECT_EQ(Rows("preiskwh"), (std::vector<std::string>{"01.01.2001 1000 0,2500", "11.01.2001 1100 0,3000",
                                                           "31.01.2001 1301 0,3000"}));
    EXPECT_EQ(Rows("geaendert")[1], "11.01.2001 1100 kWh                 ");
    // The period after the change is charged at the new price.
    EXPECT_EQ(Rows("betragm")[2], "31.01.2001 1301 " +
                                      QLocale().toString((201 * 0.3 + 120.0 * 20 / 365) * 1.16, 'f', 2).toStdString());
}

// The instalment 65 applies from 21.01 onward, while the earlier rows keep 50. The new record is
// numbered 3, between the two readings, and marked "Ab".
TEST_F(AenderungenTest, ChangeBetweenReadingsCreatesOneRecordWithTheInterpolatedCount)
{
    ThreeReadings();
    ChangeFrom(ChangeMode::Instalment, "21.01.2001", "65");
    // 10 of 20 days between 1100 and 1301: 100,5 rounds to 101.
    EXPECT_EQ(Rows("abschlag"), (std::vector<std::string>{"01.01.2001 1000 50,00", "11.01.2001 1100 50,00",
                                                           "21.01.2001 1201 65,00", "31.01.2001 1301 65,00"}));
    EXPECT_EQ(Rows("ablesenr")[2], "21.01.2001 1201 3");
    EXPECT_EQ(Rows("geaendert")[2], "21.01.2001 1201 Ab                  ");
}

// A date after the last reading yields an average-based estimate, a warning, and focus on the
// count so it can be corrected. The count text carries a leading space.
TEST_F(AenderungenTest, ChangeAfterTheLastReadingShowsTheEstimateFirst)
{
    ThreeReadings();
    WhenShown<TFormAenderungen>([this](TFormAenderungen& d) {
        TypeDate(d.EditDatum, "10.02.2001");
        Click(d.BtnZStand);
        ASSERT_EQ(ui->messages.size(), 1u);
        EXPECT_EQ(ui->messages[0].text, "Das eingegebene Datum liegt nach der letzten Ablesung.\r"
                                        "Der Ablesewert ist aufgrund des Durchschnittwertes geschätzt.\r"
                                        "               Bitte korrigiern Sie den Ablesewert!");
        EXPECT_EQ(ui->messages[0].caption, "Eingabe Korregieren");
        EXPECT_EQ(ui->messages[0].icon, pelumo::MessageIcon::Warning);
        // 301 in 30 days, 10 days on: 1301 + 100,33.
        EXPECT_EQ(d.EditZStand->text(), " 1401");
        EXPECT_EQ(d.focusWidget(), d.EditZStand);
        Type(d.EditWert, "19");
        Click(d.BtnSpeichern);
    });
    Commands().EWerkDaten1Click(ChangeMode::TaxRate);
    // The tax rate 19 goes only on the new record; earlier readings keep 16.
    EXPECT_EQ(Rows("mwst"), (std::vector<std::string>{"01.01.2001 1000 16", "11.01.2001 1100 16",
                                                       "31.01.2001 1301 16", "10.02.2001 1401 19"}));
    EXPECT_EQ(Rows("waehrung")[3], "10.02.2001 1401 ");   // the last reading had no symbol
}

TEST_F(AenderungenTest, TwoChangesOfOneFieldTheEarlierRunsOnlyToTheLater)
{
    ThreeReadings();
    Add(*table, {"28.02.2001", 1500, 0.25, 120, 16, 50});
    ChangeFrom(ChangeMode::BasePrice, "31.01.2001", "150");
    ChangeFrom(ChangeMode::BasePrice, "15.01.2001", "130", "1150");
    EXPECT_EQ(Rows("grundpreis"),
              (std::vector<std::string>{"01.01.2001 1000 120,00", "11.01.2001 1100 120,00", "15.01.2001 1150 130,00",
                                        "31.01.2001 1301 150,00", "28.02.2001 1500 150,00"}));
}

// Moving the supplier reading to 20.12.2000 with count 950 recomputes its month and weekday. The
// next reading's consumption becomes 1100 − 950 = 150.
TEST_F(AenderungenTest, SupplierReadingMovedToAnotherMonthIsRenamed)
{
    ThreeReadings();
    WhenShown<TFormAenderungen>([](TFormAenderungen& d) {
        EXPECT_EQ(pelumo::DateFieldText(d.EditDatum), "01.01.2001");
        TypeDate(d.EditDatum, "20.12.2000");
        Type(d.EditZStand, "950");
        Click(d.BtnSpeichern);
    });
    Commands().EWerkDaten1Click(ChangeMode::SupplierData);
    EXPECT_EQ(supplierDate, "20.12.2000");
    EXPECT_EQ(shownSupplierDate, "20.12.2000");
    table->GoTop();
    EXPECT_EQ(table->GetCFieldUtf8("monat"), "Dezember");
    EXPECT_EQ(table->GetCFieldUtf8("wtag"), "Mittwoch");
    EXPECT_EQ(table->GetLongField("zaehlalt"), 950);
    EXPECT_EQ(Rows("verbrauchm")[1], "11.01.2001 1100 150");
}

TEST_F(AenderungenTest, MovingTheSupplierReadingBehindLaterReadingsAsksFirst)
{
    ThreeReadings();
    // The commands are obtained before the snapshot, so the byte comparison covers only what
    // happens after it.
    Commands();
    const auto before = FileBytes();
    // The answer is queued before the dialog runs, since the save asks during the scripted steps.
    // "No" leaves the dialog open and the file unchanged.
    ui->messageAnswers.push_back(pelumo::MessageResult::No);
    WhenShown<TFormAenderungen>([this](TFormAenderungen& d) {
        TypeDate(d.EditDatum, "05.02.2001");
        Click(d.BtnSpeichern);
        // 05.02.2001 lies after both 11.01 and 31.01, hence "2 späteren Ablesungen".
        EXPECT_EQ(ui->lastMessage(), "Das neue Datum liegt hinter 2 späteren Ablesungen.\r"
                                     "Die früheste Ablesung wird dann zur Versorger-Ablesung.\r"
                                     "Trotzdem speichern?");
        EXPECT_EQ(ui->messages.back().buttons, pelumo::MessageButtons::YesNo);
        EXPECT_TRUE(d.isVisible());
        Click(d.BtnAbbrechen);
    });
    Commands().EWerkDaten1Click(ChangeMode::SupplierData);
    EXPECT_EQ(FileBytes(), before);

    ui->messageAnswers.push_back(pelumo::MessageResult::Yes);
    WhenShown<TFormAenderungen>([](TFormAenderungen& d) {
        TypeDate(d.EditDatum, "05.02.2001");
        Click(d.BtnSpeichern);
    });
    Commands().EWerkDaten1Click(ChangeMode::SupplierData);
    // After "Yes" the earliest remaining reading, 11.01.2001, becomes the supplier reading.
    EXPECT_EQ(supplierDate, "11.01.2001");
}

TEST_F(AenderungenTest, RefusalsKeepTheDialogOpenAndWriteNothing)
{
    ThreeReadings();
    Commands();
    const QString wrongValue = QStringLiteral("Es wurde ein falscher oder kein Wert eingegeben!");
    struct Case {
        ChangeMode mode;
        QString date, count, value, message;
        const char* focus;
    };
    // The cases cover several refusals. A tax rate with decimals is refused, and so is an empty
    // count, with focus on EditZStand. The impossible date 31.02 is named in the message, and a
    // date before the 01.01 supplier reading is refused. A count of 1099, below the 1100 of 11.01,
    // is also refused, though focus then goes to the date.
    const Case cases[] = {
        {ChangeMode::BasePrice, "21.01.2001", "1201", "zwoelf", wrongValue, "EditWert"},
        {ChangeMode::TaxRate, "21.01.2001", "1201", "7,5", wrongValue, "EditWert"},
        // Does not fit the two places of the field.
        {ChangeMode::TaxRate, "21.01.2001", "1201", "100", wrongValue, "EditWert"},
        {ChangeMode::BasePrice, "21.01.2001", "", "130", wrongValue, "EditZStand"},
        {ChangeMode::BasePrice, "31.02.2001", "1201", "130", "Falsches Datum \"31.02.2001\"", "EditDatum"},
        {ChangeMode::BasePrice, "", "1201", "130", "Es wurde ein falsches oder kein Datum eingegeben!", "EditDatum"},
        {ChangeMode::BasePrice, "31.12.2000", "1201", "130",
         "Das eingegebene Datum liegt VOR der Versorger-Ablesung.\rBitte korrigiern Sie das Datum.", "EditDatum"},
        {ChangeMode::BasePrice, "21.01.2001", "1099", "130",
         "Der Zählerstand muß größer sein als bei der vorhergehenden Ablesung!\r"
         "Bitte lassen Sie mit dem Berechnenschalter den Zählerstand ermitteln!",
         "EditDatum"},
    };
    for (const auto& c : cases) {
        ExpectRefused(
            c.mode,
            [&c](TFormAenderungen& d) {
                TypeDate(d.EditDatum, c.date);
                Type(d.EditZStand, c.count);
                Type(d.EditWert, c.value);
            },
            c.message, c.focus);
    }
    // No refusal triggers a recalculation.
    EXPECT_EQ(recalcs, 0);
}

// The filter shows only 01.01 and 11.01. The change at 05.01 still sets 0,5 on 31.01 outside it,
// and the filter stays on.
TEST_F(AenderungenTest, ChangeUnderAFilterReachesReadingsOutsideIt)
{
    ThreeReadings();
    Commands();
    table->SetFilterTo("Datum <= CtoD(\"11.01.2001\")");
    ChangeFrom(ChangeMode::PricePerUnit, "05.01.2001", "0,5", "1050");
    EXPECT_TRUE(table->IsFilterOn());
    EXPECT_EQ(Rows("preiskwh"), (std::vector<std::string>{"01.01.2001 1000 0,2500", "05.01.2001 1050 0,5000",
                                                           "11.01.2001 1100 0,5000", "31.01.2001 1301 0,5000"}));
    // Consumption since the supplier reading stays 1301 − 1000 = 301 despite the inserted record.
    EXPECT_EQ(Rows("verbrauchg")[3], "31.01.2001 1301 301");
}
