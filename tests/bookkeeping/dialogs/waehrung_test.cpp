// The currency symbol through TFormWaehrung: stored upper case in the supplier reading
// only, and "Abbrechen" changing nothing.

#include "dialogs_fixture.h"

#include "bookkeeping/dialogs/form_waehrung.h"
#include "controls/typed_characters.h"

using pelumo::TFormWaehrung;

namespace {

class WaehrungTest : public DialogsTest {
protected:
    void TwoReadings()
    {
        // The first reading carries the supplier tariff and the symbol "DM"; the second has only a
        // date and a count, so its currency field stays blank, which is the trailing space in the
        // expected rows.
        Add(*table, {"01.01.2001", 1000, 0.25, 120, 16, 50, "DM"});
        Add(*table, {"01.02.2001", 1100});
    }
};

} // namespace

TEST_F(WaehrungTest, TypedSymbolIsStoredUpperCaseInTheSupplierReading)
{
    TwoReadings();
    Commands();
    // The filter hides the first reading, the one that holds the symbol, so the test shows that
    // the symbol is still written there and that the filter and position are restored afterwards.
    table->SetFilterTo("Datum > CtoD(\"01.01.2001\")");
    table->GoBottom();
    const auto where = table->RecNo();
    // WhenShown only registers these steps; they run when Waehrung1Click opens the dialog, so they
    // must be registered before that call.
    WhenShown<TFormWaehrung>([](TFormWaehrung& d) {
        EXPECT_EQ(d.windowTitle(), "Währungszeichen ändern");
        EXPECT_EQ(d.TzEditWz->text(), "DM");
        // The symbol is typed in lower case; the expectations below show it stored as "EUR".
        Type(d.TzEditWz, "eur");
        Click(d.BtnSpeichern);
    });
    Commands().Waehrung1Click();
    EXPECT_EQ(currency, "EUR");
    EXPECT_EQ(table->RecNo(), where);
    EXPECT_TRUE(table->IsFilterOn());
    // Only the supplier reading takes the symbol, and the second reading's currency stays blank.
    EXPECT_EQ(Rows("waehrung"), (std::vector<std::string>{"01.01.2001 1000 EUR", "01.02.2001 1100 "}));
}

TEST_F(WaehrungTest, EmptySymbolIsAccepted)
{
    TwoReadings();
    WhenShown<TFormWaehrung>([](TFormWaehrung& d) {
        Type(d.TzEditWz, "");
        Click(d.BtnSpeichern);
    });
    Commands().Waehrung1Click();
    // Exactly one dialog was recorded, so an empty symbol brings up no further message.
    EXPECT_EQ(ui->dialogs.size(), 1u);
    EXPECT_EQ(currency, "");
    EXPECT_EQ(Rows("waehrung")[0], "01.01.2001 1000 ");
}

TEST_F(WaehrungTest, CancelChangesNothingAndStaysOnTheReading)
{
    TwoReadings();
    Commands();
    table->GoBottom();
    const auto where = table->RecNo();
    // This snapshot of the file is compared at the end to show that cancelling writes nothing.
    const auto before = FileBytes();
    WhenShown<TFormWaehrung>([](TFormWaehrung& d) {
        Type(d.TzEditWz, "eur");
        Click(d.BtnAbbrechen);
    });
    Commands().Waehrung1Click();
    EXPECT_TRUE(currency.isEmpty());
    EXPECT_EQ(table->RecNo(), where);
    // After cancelling, the data set is back in browse state rather than left in edit.
    EXPECT_EQ(table->DataSet().State(), xbase::TzDataSetState::Browse);
    EXPECT_EQ(FileBytes(), before);
}

TEST_F(WaehrungTest, TheSymbolTakesOnlyCharactersTheFileHolds)
{
    TwoReadings();
    WhenShown<TFormWaehrung>([](TFormWaehrung& d) {
        Type(d.TzEditWz, "");
        // Of the four characters, two are refused (hence the two beeps checked below), the euro
        // sign is kept and "s" comes out as "S".
        controlstest::TypeCharacters(d.TzEditWz, QString::fromUtf8("₺€Łs"));
        EXPECT_EQ(d.TzEditWz->text(), QString::fromUtf8("€S"));
        Click(d.BtnSpeichern);
    });
    Commands().Waehrung1Click();
    EXPECT_EQ(ui->beeps, 2);
    EXPECT_EQ(currency, QString::fromUtf8("€S"));
    EXPECT_EQ(Rows("waehrung")[0], "01.01.2001 1000 \xD5S ") << "the euro sign as code page 858 stores it";
}
