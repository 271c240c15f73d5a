// The date filter through TFormFilter and the three filter buttons: the range set from
// the dialog, its text, the buttons' shared state and hint, and the refusals.

#include "dialogs_fixture.h"

#include "bookkeeping/dialogs/date_field.h"
#include "bookkeeping/dialogs/form_filter.h"
#include "bookkeeping/dialogs/neuanlage.h"

using pelumo::TFormFilter;

namespace {

class FilterTest : public DialogsTest {
protected:
    // Only the first reading gets a full tariff and currency; the later ones pass just a date and
    // a count.
    void FourReadings()
    {
        Add(*table, {"01.01.2001", 1000, 0.25, 120, 16, 50, "DM"});
        Add(*table, {"01.02.2001", 1100});
        Add(*table, {"01.03.2001", 1200});
        Add(*table, {"01.04.2001", 1300});
    }

    // Unlike Rows, this walks only the records the current filter lets through.
    std::vector<std::string> VisibleDates()
    {
        std::vector<std::string> dates;
        for (table->GoTop(); !table->dEOF(); table->Skip(1))
            dates.push_back(table->GetDField("datum"));
        return dates;
    }

    // All three filter buttons must agree, because the commands set the checked state and tooltip
    // on each of them.
    void ExpectButtons(bool checked, const QString& tip)
    {
        for (auto& button : filterButtons) {
            EXPECT_EQ(button->isChecked(), checked);
            EXPECT_EQ(button->toolTip(), tip);
        }
    }
};

} // namespace

TEST_F(FilterTest, RangesFromToAndBothWithTheirText)
{
    FourReadings();
    struct Case {
        QString from, to, text;
        std::vector<std::string> dates;
    };
    // An empty "from" means the first reading and an empty "to" means the last. An end of 15.02
    // takes 01.02 but not 01.03. The text begins with "vom:" when a start date is given and "von:"
    // when it is not.
    const Case cases[] = {
        {"01.02.2001", "", "vom: 01.02.2001 - bis: letzte Ablesung", {"01.02.2001", "01.03.2001", "01.04.2001"}},
        {"", "15.02.2001", "von: erster Ablesung - bis: 15.02.2001", {"01.01.2001", "01.02.2001"}},
        {"01.02.2001", "01.03.2001", "vom: 01.02.2001 - bis: 01.03.2001", {"01.02.2001", "01.03.2001"}},
    };
    for (const auto& c : cases) {
        WhenShown<TFormFilter>([&c](TFormFilter& d) {
            TypeDate(d.EditDatumVon, c.from);
            TypeDate(d.EditDatumBis, c.to);
            Click(d.BtnFilterOk);
        });
        // Only one dialog script is queued per round. The second click further down finds the
        // filter on and switches it off without showing the dialog.
        Commands().BtnFilterClick();
        EXPECT_TRUE(Commands().FilterActive());
        EXPECT_EQ(filterText.text(), c.text);
        // Setting the filter moves the table to the first reading inside the range.
        EXPECT_EQ(table->GetDField("datum"), c.dates.front());
        ExpectButtons(true, "Filter aus");
        EXPECT_EQ(filterButtons[0]->statusTip(), "Filter wieder abschalten, alle Ablesungen zeigen");
        EXPECT_EQ(VisibleDates(), c.dates);

        Commands().BtnFilterClick();   // off again
        EXPECT_FALSE(Commands().FilterActive());
        EXPECT_FALSE(table->IsFilterOn());
        EXPECT_EQ(filterText.text(), "Kein Filter gesetzt");
        ExpectButtons(false, "Filter setzen");
        // Switching the filter off leaves the table on the last reading, 01.04.2001.
        EXPECT_EQ(table->GetDField("datum"), "01.04.2001");
    }
    // Three cases, each switching the filter on and then off, give 3 × 2 = 6 view refreshes.
    EXPECT_EQ(viewRefreshes, 6);
}

TEST_F(FilterTest, NoDateOrNothingInRangeKeepsTheDialogOpenAndTheFileUnfiltered)
{
    FourReadings();
    Commands();
    GoToPosition(*table, 2);
    // The record the table stood on before the refused attempts must still be current afterwards.
    const auto where = table->RecNo();
    WhenShown<TFormFilter>([this](TFormFilter& d) {
        TypeDate(d.EditDatumVon, "");
        TypeDate(d.EditDatumBis, "");
        Click(d.BtnFilterOk);
        EXPECT_EQ(ui->lastMessage(), "Sie haben kein Datum angegeben!");
        EXPECT_EQ(ui->messages.back().caption, "Information");
        // After an empty range, focus returns to the start date field.
        EXPECT_EQ(d.focusWidget(), d.EditDatumVon);

        TypeDate(d.EditDatumVon, "01.03.2001");
        // The start date lies after the end date, so no reading matches. The beep count of 2
        // covers both refusals.
        TypeDate(d.EditDatumBis, "01.02.2001");
        Click(d.BtnFilterOk);
        EXPECT_EQ(ui->lastMessage(), "Mit den angegebenen Daten wurden keine Ablesungen gefunden!");
        EXPECT_EQ(ui->beeps, 2);
        EXPECT_TRUE(d.isVisible());
        Click(d.BtnFilterAbbrechen);
    });
    Commands().BtnFilterClick();
    EXPECT_FALSE(Commands().FilterActive());
    EXPECT_FALSE(table->IsFilterOn());
    EXPECT_EQ(table->RecNo(), where);
    EXPECT_EQ(filterText.text(), "Kein Filter gesetzt");
    ExpectButtons(false, "Filter setzen");
    // Refused or cancelled attempts never ask for a view refresh.
    EXPECT_EQ(viewRefreshes, 0);
}

TEST_F(FilterTest, EnterSetsTheFilterAndTheDatesAreKeptForNextTime)
{
    FourReadings();
    WhenShown<TFormFilter>([](TFormFilter& d) {
        TypeDate(d.EditDatumVon, "01.03.2001");
        d.BtnFilterAbbrechen->setFocus();
        // Return with focus on the cancel button still sets the filter, as the expectations below
        // show.
        QTest::keyClick(d.BtnFilterAbbrechen, Qt::Key_Return);
    });
    Commands().BtnFilterClick();
    EXPECT_TRUE(Commands().FilterActive());
    EXPECT_EQ(filterText.text(), "vom: 01.03.2001 - bis: letzte Ablesung");
    // The filter is switched off so the next click opens the dialog again.
    Commands().BtnFilterClick();

    WhenShown<TFormFilter>([](TFormFilter& d) {
        // The reopened dialog still holds the start date from the previous use.
        EXPECT_EQ(pelumo::DateFieldText(d.EditDatumVon), "01.03.2001");
        QTest::keyClick(d.EditDatumVon, Qt::Key_Enter);
    });
    Commands().BtnFilterClick();
    EXPECT_EQ(VisibleDates(), (std::vector<std::string>{"01.03.2001", "01.04.2001"}));
}

// The filter covers 01.03 onwards, and the new reading of 15.01 lies outside it.
TEST_F(FilterTest, NewReadingUnderAFilterIsRecalculatedOverTheWholeFile)
{
    FourReadings();
    WhenShown<TFormFilter>([](TFormFilter& d) {
        TypeDate(d.EditDatumVon, "01.03.2001");
        TypeDate(d.EditDatumBis, "");
        Click(d.BtnFilterOk);
    });
    Commands().BtnFilterClick();
    WhenShown<pelumo::TNeuanlage>([](pelumo::TNeuanlage& d) {
        EXPECT_EQ(d.EditDatumAlt->text(), "01.04.2001");
        TypeDate(d.EditDatum, "15.01.2001");
        Type(d.EditZaehlstand, "1050");
        Click(d.BtnSpeichern);
    });
    Commands().BtnNeuClick();
    // Saving a reading does not remove the filter.
    EXPECT_TRUE(table->IsFilterOn());
    EXPECT_EQ(Rows("ablesenr"), (std::vector<std::string>{"01.01.2001 1000 1", "15.01.2001 1050 2", "01.02.2001 1100 3",
                                                           "01.03.2001 1200 4", "01.04.2001 1300 5"}));
    // The 01.02 reading's consumption is now measured from the inserted 15.01 reading: 1100 − 1050
    // = 50. The recalculation therefore ran over records hidden by the filter.
    EXPECT_EQ(Rows("verbrauchm")[2], "01.02.2001 1100 50");
}

TEST_F(FilterTest, MistypedDatesAreAnsweredInGerman)
{
    FourReadings();
    Commands();
    struct Case {
        QString typed, message;
    };
    const Case cases[] = {
        {"32.01.2001", "Falscher Tag \"32\""},
        {"01.13.2001", "Falscher Monat \"13\""},
        {"31.02.2001", "Falsches Datum \"31.02.2001\""},
    };
    WhenShown<TFormFilter>([this, &cases](TFormFilter& d) {
        for (const auto& c : cases) {
            // Each wrong date is tried in both fields. Focus must land on the field that holds it,
            // and the field is cleared before the next attempt.
            for (auto* edit : {d.EditDatumVon, d.EditDatumBis}) {
                TypeDate(edit, c.typed);
                Click(d.BtnFilterOk);
                EXPECT_EQ(ui->lastMessage(), c.message) << c.typed.toStdString();
                EXPECT_EQ(d.focusWidget(), edit);
                TypeDate(edit, "");
            }
        }
        Click(d.BtnFilterAbbrechen);
    });
    Commands().BtnFilterClick();
    // A dialog cancelled after the errors leaves no filter on.
    EXPECT_FALSE(table->IsFilterOn());
}
