// New, corrected and deleted readings through the entry dialog and the main window's
// commands, checked in the file against the bookkeeping formulas.

#include "dialogs_fixture.h"

#include "bookkeeping/dialogs/neuanlage.h"

using pelumo::TNeuanlage;

namespace {

// The period cost and payment of the recalculation, computed here.
double PeriodCost(double price, double basePrice, int tax, int use, int days)
{
    const double net = price * use + basePrice * days / 365.0;
    return net + net * tax / 100.0;
}

class NeuanlageTest : public DialogsTest {
protected:
    // Each reading has its own tariff, so the test can tell which reading's tariff priced a
    // period.
    void ThreeReadings()
    {
        Add(*table, {"01.01.2001", 1000, 0.25, 120, 16, 50, "DM"});
        Add(*table, {"01.03.2001", 1500, 0.30, 150, 19, 60});
        Add(*table, {"01.05.2001", 2100, 0.40, 200, 19, 70});
    }

    // Queues the entry script before the click, because BtnNeuClick shows the dialog and waits in
    // it.
    void EnterReading(const QString& date, const QString& count)
    {
        WhenShown<TNeuanlage>([date, count](TNeuanlage& d) {
            TypeDate(d.EditDatum, date);
            Type(d.EditZaehlstand, count);
            Click(d.BtnSpeichern);
        });
        Commands().BtnNeuClick();
    }
};

} // namespace

TEST_F(NeuanlageTest, NewReadingBetweenTwoTakesTheEarlierTariffAndEveryReadingIsRenumbered)
{
    ThreeReadings();
    WhenShown<TNeuanlage>([](TNeuanlage& d) {
        // The new-reading dialog shows the last reading, 01.05.2001 at 2100, as its previous
        // values.
        EXPECT_EQ(d.windowTitle(), "Neue Ablesung einfügen");
        EXPECT_EQ(d.EditDatumAlt->text(), "01.05.2001");
        EXPECT_EQ(d.EditZaehlAlt->text(), "2100");
        TypeDate(d.EditDatum, "15.04.2001");
        Type(d.EditZaehlstand, "1800");
        Click(d.BtnSpeichern);
    });
    Commands().BtnNeuClick();

    EXPECT_EQ(recalcs, 1);
    // At least one change notification; the exact count is not fixed here.
    EXPECT_GE(dataChanges, 1);
    // The main window stands on the last reading and shows its balance.
    EXPECT_EQ(table->GetDField("datum"), "01.05.2001");
    // Periods of 59, 45 and 16 days use 500, 300 and 300 units. Each period is priced with the
    // tariff of the reading it starts from. The new 15.04 reading copied the 0.30 tariff of 01.03,
    // so the last period uses 0.30 and not the 0.40 of 01.05.
    const double cost = PeriodCost(0.25, 120, 16, 500, 59) + PeriodCost(0.30, 150, 19, 300, 45) +
                        PeriodCost(0.30, 150, 19, 300, 16);
    // Payment accrues daily at the monthly instalment × 12 / 365, again with the instalment of the
    // reading that starts each period.
    const double paid = (50.0 * 59 + 60.0 * 45 + 60.0 * 16) * 12 / 365;
    EXPECT_NEAR(table->GetRealField("betragg"), cost, 0.005);
    EXPECT_NEAR(table->GetRealField("bezahlt"), paid, 0.005);
    EXPECT_NEAR(balance, paid - cost, 0.01);
    EXPECT_TRUE(ui->messages.empty());
    EXPECT_EQ(Rows("ablesenr"), (std::vector<std::string>{"01.01.2001 1000 1", "01.03.2001 1500 2",
                                                           "15.04.2001 1800 3", "01.05.2001 2100 4"}));
    EXPECT_EQ(Rows("preiskwh")[2], "15.04.2001 1800 0,3000");
    EXPECT_EQ(Rows("mwst")[2], "15.04.2001 1800 19");
}

TEST_F(NeuanlageTest, ReadingOnTheSupplierDateHasNoDays)
{
    // One supplier reading; the new reading below falls on the same day.
    Add(*table, {"01.01.2001", 1000, 0.25, 120, 16, 50, "DM"});
    EnterReading("01.01.2001", "1010");
    EXPECT_EQ(Rows("verbrauchm"), (std::vector<std::string>{"01.01.2001 1000 0", "01.01.2001 1010 10"}));
    // Zero days give no payment and no base price share.
    EXPECT_EQ(Rows("bezahlt")[1], "01.01.2001 1010 0,00");
    EXPECT_EQ(Rows("betragm")[1], "01.01.2001 1010 2,90");   // 10 * 0,25 * 1,16, no base price
    // The two-letter currency is padded with a blank to the field width.
    EXPECT_EQ(Rows("waehrung")[0], "01.01.2001 1000 DM ");
}

TEST_F(NeuanlageTest, ReadingBeforeTheSupplierReadingNeverReachesTheFile)
{
    ThreeReadings();
    Commands();
    // Captured after Commands(), so the setup recalculation is already in the bytes compared
    // later.
    const auto before = FileBytes();
    WhenShown<TNeuanlage>([this](TNeuanlage& d) {
        TypeDate(d.EditDatum, "31.12.2000");
        Type(d.EditZaehlstand, "900");
        Click(d.BtnSpeichern);
        ASSERT_EQ(ui->messages.size(), 1u);
        EXPECT_EQ(ui->messages[0].text, "Das Ablesedatum darf nicht vor der Ablesung des Versorgers liegen.\r"
                                        "Bitte ändern Sie das Datum.");
        EXPECT_EQ(ui->messages[0].icon, pelumo::MessageIcon::Warning);
        EXPECT_EQ(ui->beeps, 1);
        EXPECT_TRUE(d.isVisible());
        // The refused date keeps the dialog open with focus back on the date field.
        EXPECT_EQ(d.focusWidget(), d.EditDatum);
        Click(d.BtnAbbrechen);
    });
    Commands().BtnNeuClick();
    EXPECT_EQ(recalcs, 0);
    // The refused entry left no record half inserted or in edit mode.
    EXPECT_EQ(table->DataSet().State(), xbase::TzDataSetState::Browse);
    EXPECT_EQ(FileBytes(), before);
}

TEST_F(NeuanlageTest, CancelledOrEscapedEntryLeavesTheFileUnchanged)
{
    ThreeReadings();
    Commands();
    const auto before = FileBytes();
    WhenShown<TNeuanlage>([](TNeuanlage& d) {
        TypeDate(d.EditDatum, "15.04.2001");
        Type(d.EditZaehlstand, "1800");
        Click(d.BtnAbbrechen);
    });
    Commands().BtnNeuClick();
    WhenShown<TNeuanlage>([](TNeuanlage& d) {
        TypeDate(d.EditDatum, "15.04.2001");
        QTest::keyClick(&d, Qt::Key_Escape);
    });
    Commands().BtnNeuClick();
    // Neither the cancel button nor Escape counts as a saved entry.
    EXPECT_FALSE(Commands().Neuanlage()->EntrySaved());
    EXPECT_EQ(recalcs, 0);
    EXPECT_EQ(FileBytes(), before);
}

TEST_F(NeuanlageTest, SupplierReadingIsNotCorrectedHere)
{
    ThreeReadings();
    Commands();
    // The first record is the supplier reading.
    table->GoTop();
    Commands().BtnAendernClick();
    ASSERT_EQ(ui->messages.size(), 1u);
    EXPECT_EQ(ui->messages[0].text,
              "Die Versorger-Ablesung kann nur mit dem Menüpunkt\r\"Einstellungen\" + \"Versorger-Daten\" geändert werden");
    EXPECT_EQ(ui->messages[0].icon, pelumo::MessageIcon::Information);
    EXPECT_EQ(ui->beeps, 1);
    // The refusal comes as a message only; no dialog opens.
    EXPECT_TRUE(ui->dialogs.empty());
}

TEST_F(NeuanlageTest, CorrectionRewritesTheReadingAndStaysOnIt)
{
    ThreeReadings();
    Commands();
    GoToPosition(*table, 2);
    const auto recNo = table->RecNo();
    WhenShown<TNeuanlage>([](TNeuanlage& d) {
        EXPECT_EQ(d.windowTitle(), "Ablesung Ändern");
        EXPECT_EQ(d.EditDatumAlt->text(), "01.01.2001");
        EXPECT_EQ(d.EditZaehlAlt->text(), "1000");
        // The correction dialog shows the reading before this one as the old values and fills in
        // the current count.
        EXPECT_EQ(d.EditZaehlstand->text(), "1500");
        Type(d.EditZaehlstand, "1600");
        Click(d.BtnSpeichern);
    });
    Commands().BtnAendernClick();
    EXPECT_EQ(recalcs, 1);
    EXPECT_EQ(table->RecNo(), recNo);
    // Consumption follows the corrected count on both sides: 1600 − 1000 = 600, then 2100 − 1600 =
    // 500.
    EXPECT_EQ(Rows("verbrauchm"), (std::vector<std::string>{"01.01.2001 1000 0", "01.03.2001 1600 600",
                                                             "01.05.2001 2100 500"}));
    // The corrected reading keeps its own tariff.
    EXPECT_EQ(Rows("preiskwh")[1], "01.03.2001 1600 0,3000");
}

TEST_F(NeuanlageTest, DeletingTheFirstAndThenTheOnlyOtherReading)
{
    Add(*table, {"01.01.2001", 1000, 0.25, 120, 16, 50, "DM"});
    Add(*table, {"01.02.2001", 1200, 0.25, 120, 16, 50});
    Add(*table, {"01.03.2001", 1400, 0.25, 120, 16, 50});
    Commands();

    table->GoTop();
    const auto before = FileBytes();
    // Answering Cancel to the confirmation leaves the file as it was.
    ui->messageAnswers.push_back(pelumo::MessageResult::Cancel);
    Commands().BtnLoeschenClick();
    EXPECT_EQ(ui->lastMessage(), "Datensatz löschen ?");
    EXPECT_EQ(FileBytes(), before);

    table->GoTop();
    ui->messageAnswers.push_back(pelumo::MessageResult::Ok);
    Commands().BtnLoeschenClick();
    EXPECT_EQ(table->RecCount(), 2);
    // With the first reading deleted, 01.02 becomes the supplier reading. The later reading is
    // renumbered 2 with 1400 − 1200 = 200 consumption.
    EXPECT_EQ(shownSupplierDate, "01.02.2001");
    GoToPosition(*table, 2);
    EXPECT_EQ(table->GetLongField("ablesenr"), 2);
    EXPECT_EQ(table->GetLongField("verbrauchm"), 200);
    EXPECT_EQ(table->GetDField("datum"), "01.03.2001");
    // The table stands on the 01.03 reading, so this deletes it, and only the supplier reading is
    // left.
    ui->messageAnswers.push_back(pelumo::MessageResult::Ok);
    Commands().BtnLoeschenClick();
    EXPECT_EQ(table->RecCount(), 1);
    table->GoTop();
    // The lone remaining reading is a clean start record with zero payment and cost.
    EXPECT_TRUE(bookkeeping::IsCleanStartRecord(*table));
    EXPECT_EQ(Stored(*table, "bezahlt"), "0,00");
    EXPECT_EQ(Stored(*table, "betragg"), "0,00");
}

TEST_F(NeuanlageTest, UntouchedDateIsTodayAndAnImpossibleDateIsRefused)
{
    Add(*table, {"01.01.2001", 1000, 0.25, 120, 16, 50, "DM"});
    Commands();
    const auto before = FileBytes();
    WhenShown<TNeuanlage>([this](TNeuanlage& d) {
        // 31 February is refused, and the message quotes the date as typed.
        TypeDate(d.EditDatum, "31.02.2001");
        Type(d.EditZaehlstand, "1200");
        Click(d.BtnSpeichern);
        ASSERT_EQ(ui->messages.size(), 1u);
        EXPECT_TRUE(ui->messages[0].text.contains("31.02.2001")) << ui->messages[0].text.toStdString();
        EXPECT_EQ(d.focusWidget(), d.EditDatum);
        Click(d.BtnAbbrechen);
    });
    Commands().BtnNeuClick();
    EXPECT_EQ(FileBytes(), before);

    // No date is typed, so the reading is saved with today's date.
    WhenShown<TNeuanlage>([](TNeuanlage& d) {
        Type(d.EditZaehlstand, "1200");
        Click(d.BtnSpeichern);
    });
    Commands().BtnNeuClick();
    const QString today = QDate::currentDate().toString(QStringLiteral("dd.MM.yyyy"));
    EXPECT_EQ(Rows("ablesenr")[1], today.toStdString() + " 1200 2");
}
