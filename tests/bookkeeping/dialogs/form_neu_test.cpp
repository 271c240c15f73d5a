// The new data file dialog: every check in its order, the messages, the first record, and
// the tariff taken from an existing file.
#include "bookkeeping/core/reading_schema.h"
#include "bookkeeping/dialogs/form_neu.h"
#include "controls/ez_date_edit.h"
#include "controls/program_state.h"
#include "controls/typed_characters.h"
#include "support/engine_settings.h"
#include "support/scripted_ui_services.h"
#include "support/temp_dir.h"
#include "xbase/component/tz_dbf.h"

#include <QClipboard>
#include <QComboBox>
#include <QDir>
#include <QFileInfo>
#include <QGuiApplication>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>

#include <gtest/gtest.h>

namespace {

namespace f = bookkeeping::field;
using pelumo::TFormNeu;

// Each test gets its own program folder in a temp directory, with the gas kind chosen so units
// read m³. The table is given the reading schema and opened exclusively with deleted records
// hidden.
class FormNeuTest : public testsupport::PinnedEngineTest {
protected:
    void SetUp() override
    {
        testsupport::PinnedEngineTest::SetUp();
        // Program() is global state, so it is reset on the way in and again in TearDown to keep
        // tests independent.
        pelumo::Program() = pelumo::ProgramState{};
        pelumo::Program().programFolder = QString::fromStdString(dir.path().string()) + QStringLiteral("/");
        pelumo::Program().chooseKind(pelumo::UtilityKind::Gas);
        QDir().mkpath(pelumo::Program().kindFolder());
        table.DbfFields = bookkeeping::ReadingFieldLines();
        table.SetExclusive(true);
        table.SetHideDeletedRecs(true);
    }
    void TearDown() override
    {
        // The form holds a reference to the table, so it goes before the table is closed.
        form.reset();
        table.SetActive(false);
        pelumo::Program() = pelumo::ProgramState{};
        testsupport::PinnedEngineTest::TearDown();
    }
public:
    // Created on demand, so a test can reset the form and get a fresh dialog on the next call.
    TFormNeu& Form()
    {
        if (!form)
            form = std::make_unique<TFormNeu>(nullptr, table);
        return *form;
    }
    // Each field gets focus and the cursor goes to its start before the text is typed key by key.
    // The field's own input checks therefore see the text as a user would type it.
    void Fill(const QString& name, const QString& date, const QString& count, const QString& basePrice,
              const QString& instalment, const QString& price, const QString& tax, const QString& currency)
    {
        const std::pair<QLineEdit*, QString> fields[] = {
            {Form().EditName, name}, {Form().EditDatum, date}, {Form().EditZStand, count},
            {Form().EditGPreis, basePrice}, {Form().EditAbschlag, instalment}, {Form().EditKWH, price},
            {Form().EditMWSt, tax}, {Form().EditWaehrung, currency},
        };
        for (const auto& [edit, text] : fields) {
            edit->setFocus();
            edit->home(false);
            QTest::keyClicks(edit, text);
        }
    }
    // The currency is typed in lower case; the saved file and program state hold "EUR".
    void FillValid(const QString& name = QStringLiteral("Heizung")) { Fill(name, "01.01.2026", "1000", "120", "50", "0,25", "16", "eur"); }
    void Save() { QTest::mouseClick(Form().BtnSpeichern, Qt::LeftButton); }
    QString FolderFile(const QString& name) const { return pelumo::Program().kindFolder() + QStringLiteral("/") + name; }

    testsupport::TempDir dir;
    // The table object is reused by every form the test builds; saving a new file opens it in
    // place.
    xbase::TTzDbf table{"StromDBF"};
    std::unique_ptr<TFormNeu> form;
    testsupport::ScopedUiScript ui;
};

// 01.01.2026 is a Thursday in January. The first record is its own previous reading, so both
// counts are 1000 and it is reading number 1.
TEST_F(FormNeuTest, SavingCreatesTheFileWithTheSupplierReadingAndOpensIt)
{
    FillValid();
    Save();
    EXPECT_EQ(Form().result(), QDialog::Accepted);
    ASSERT_TRUE(table.Active());
    EXPECT_TRUE(QFileInfo::exists(FolderFile(QStringLiteral("Heizung.ndx"))));
    EXPECT_EQ(table.RecCount(), 1);
    EXPECT_EQ(table.GetDField(f::kDatum), "01.01.2026");
    EXPECT_EQ(table.GetCFieldUtf8(f::kMonat), "Januar");
    EXPECT_EQ(table.GetCFieldUtf8(f::kWTag), "Donnerstag");
    EXPECT_EQ(table.GetLongField(f::kZaehlNeu), 1000);
    EXPECT_EQ(table.GetLongField(f::kZaehlAlt), 1000);
    EXPECT_EQ(table.GetLongField(f::kAbleseNr), 1);
    EXPECT_DOUBLE_EQ(table.GetRealField(f::kPreisKwh), 0.25);
    EXPECT_DOUBLE_EQ(table.GetRealField(f::kGrundpreis), 120.0);
    EXPECT_DOUBLE_EQ(table.GetRealField(f::kAbschlag), 50.0);
    EXPECT_EQ(table.GetLongField(f::kMWSt), 16);
    EXPECT_EQ(table.GetCFieldUtf8(f::kWaehrung), "EUR");
    // Saving also records the first reading date, the currency and the new file's base path in the
    // program state.
    EXPECT_EQ(pelumo::Program().firstReadingDate, QStringLiteral("01.01.2026"));
    EXPECT_EQ(pelumo::Program().currencyText, QStringLiteral("EUR"));
    EXPECT_EQ(pelumo::Program().dataFileBase, FolderFile(QStringLiteral("Heizung")));
    EXPECT_TRUE(ui->messages.empty());
}

// Each case spoils one input and leaves the others valid. The check must name that input, beep
// once, focus it and leave the table closed.
TEST_F(FormNeuTest, EachWrongInputIsNamedAndKeepsTheDialogOpen)
{
    const struct {
        const char* what;
        std::function<void(FormNeuTest&)> fill;
        QString message;
        const char* focused;
    } cases[] = {
        {"empty name", [](FormNeuTest& t) { t.Fill("", "01.01.2026", "1", "1", "1", "1", "1", "EUR"); },
         QStringLiteral("Hier muß eine Eingabe erfolgen!"), "EditName"},
        {"untouched date", [](FormNeuTest& t) { t.Fill("a", "", "1", "1", "1", "1", "1", "EUR"); },
         QStringLiteral("Hier muß eine Eingabe erfolgen!"), "EditDatum"},
        {"no currency", [](FormNeuTest& t) { t.Fill("a", "01.01.2026", "1", "1", "1", "1", "1", ""); },
         QStringLiteral("Hier muß eine Eingabe erfolgen!"), "EditWaehrung"},
        {"count with decimals", [](FormNeuTest& t) { t.Fill("a", "01.01.2026", "1,5", "1", "1", "1", "1", "EUR"); },
         QStringLiteral("Die Eingabe von \"1,5\" ist hier nicht erlaubt!"), "EditZStand"},
        {"empty base price", [](FormNeuTest& t) { t.Fill("a", "01.01.2026", "1", "", "1", "1", "1", "EUR"); },
         QStringLiteral("Hier muß eine Eingabe erfolgen!"), "EditGPreis"},
        {"tax with decimals", [](FormNeuTest& t) { t.Fill("a", "01.01.2026", "1", "1", "1", "1", "7,5", "EUR"); },
         QStringLiteral("Die Eingabe von \"7,5\" ist hier nicht erlaubt!"), "EditMWSt"},
        {"tax beyond its field", [](FormNeuTest& t) { t.Fill("a", "01.01.2026", "1", "1", "1", "1", "100", "EUR"); },
         QStringLiteral("Die Eingabe von \"100\" ist hier nicht erlaubt!"), "EditMWSt"},
        {"price beyond its field", [](FormNeuTest& t) { t.Fill("a", "01.01.2026", "1", "1", "1", "123,5", "1", "EUR"); },
         QStringLiteral("Die Eingabe von \"123,5\" ist hier nicht erlaubt!"), "EditKWH"},
        {"name leaving the folder", [](FormNeuTest& t) { t.Fill("../weg", "01.01.2026", "1", "1", "1", "1", "1", "EUR"); },
         QStringLiteral("Die Eingabe von \"../weg\" ist hier nicht erlaubt!"), "EditName"},
        {"hidden name", [](FormNeuTest& t) { t.Fill(".x", "01.01.2026", "1", "1", "1", "1", "1", "EUR"); },
         QStringLiteral("Die Eingabe von \".x\" ist hier nicht erlaubt!"), "EditName"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        // A fresh form per case, shown so that focusWidget reports the field the check focused.
        form.reset();
        Form().show();
        ui->messages.clear();
        const int beeps = ui->beeps;
        c.fill(*this);
        Save();
        ASSERT_EQ(ui->messages.size(), 1u);
        EXPECT_EQ(ui->lastMessage(), c.message) << ui->lastMessage().toStdString();
        EXPECT_EQ(ui->beeps, beeps + 1);
        EXPECT_EQ(Form().focusWidget() ? Form().focusWidget()->objectName() : QString(), QString::fromLatin1(c.focused));
        EXPECT_FALSE(table.Active());
    }
    // After all refusals no file exists in the kind folder, and the "../weg" name created nothing
    // beside it either.
    EXPECT_TRUE(QDir(pelumo::Program().kindFolder()).entryList(QDir::Files).isEmpty());
    EXPECT_FALSE(QFileInfo::exists(QString::fromStdString(dir.path().string()) + QStringLiteral("/weg.dbf")));
}

TEST_F(FormNeuTest, ANameInUseIsRefusedAlsoWithTrailingBlanks)
{
    FillValid();
    Save();
    table.SetActive(false);
    form.reset();
    // Trailing blanks do not make the name different from the existing "Heizung".
    FillValid(QStringLiteral("Heizung  "));
    Save();
    EXPECT_EQ(ui->lastMessage(), QStringLiteral("Es ist schon eine Datei mit diesem Namen vorhanden! Bitte einen anderen Namen eingeben"));
    EXPECT_NE(Form().result(), QDialog::Accepted);
}

// Only the new form is built, and no file exists yet, so the template list is empty and disabled.
TEST_F(FormNeuTest, WithoutFilesTheTemplateListIsClosedAndTheUnitIsShown)
{
    EXPECT_FALSE(Form().FileComboBox1->isEnabled());
    EXPECT_EQ(Form().FileComboBox1->currentText(), QStringLiteral("Keine Datei vorhanden"));
    EXPECT_EQ(Form().LabelKWH->text(), QStringLiteral("m³"));
    EXPECT_EQ(Form().LabelEditKWH->text(), QStringLiteral("&Preis pro m³"));
    EXPECT_EQ(Form().EditKWH->toolTip(), QStringLiteral("Der Preis pro m³ ist auf der \nRechnung zu finden"));
    // The date field stays blank until the user types a date.
    EXPECT_TRUE(Form().EditDatum->text().trimmed().isEmpty());
}

TEST_F(FormNeuTest, ATemplateGivesItsLastTariffAndFirstCurrencyAndTheOpenFileStaysPut)
{
    // The open file: two readings, the tariff changed at the second.
    FillValid(QStringLiteral("Vorjahr"));
    Save();
    // The second reading has no currency set, so the currency shown below must come from the first
    // reading.
    table.ClearRecord();
    table.SetDField(f::kDatum, "01.06.2026");
    table.SetLongField(f::kZaehlNeu, 1500);
    table.SetRealField(f::kPreisKwh, 0.3125);
    table.SetRealField(f::kGrundpreis, 130.5);
    table.SetRealField(f::kAbschlag, 55);
    table.SetLongField(f::kMWSt, 19);
    table.ALock();
    table.Append();
    table.UnLock();
    table.GoTop();
    // The template is the open file itself. Reading it must leave the table open and on the same
    // record.
    const auto shownRecord = table.RecNo();
    form.reset();
    const int item = Form().FileComboBox1->findText(QStringLiteral("Vorjahr.dbf"));
    ASSERT_GE(item, 0);
    Form().FileComboBox1->setCurrentIndex(item);
    Form().FileComboBox1Change();
    // Prices are shown with a decimal comma: base price and instalment with two places, the unit
    // price with four.
    EXPECT_EQ(Form().EditGPreis->text(), QStringLiteral("130,50"));
    EXPECT_EQ(Form().EditAbschlag->text(), QStringLiteral("55,00"));
    EXPECT_EQ(Form().EditKWH->text(), QStringLiteral("0,3125"));
    EXPECT_EQ(Form().EditMWSt->text(), QStringLiteral("19"));
    EXPECT_EQ(Form().EditWaehrung->text(), QStringLiteral("EUR"));
    EXPECT_EQ(Form().LabelWaehrung1->text(), QStringLiteral("EUR"));
    // Picking a template copies the tariff but never the file name.
    EXPECT_TRUE(Form().EditName->text().isEmpty());
    EXPECT_EQ(table.RecNo(), shownRecord);
    EXPECT_TRUE(table.Active());
}

TEST_F(FormNeuTest, AnUnreadableTemplateChangesNothing)
{
    // Two unusable templates: a file that is no table at all, and a table with a foreign field
    // layout.
    QFile junk(FolderFile(QStringLiteral("Kaputt.dbf")));
    ASSERT_TRUE(junk.open(QIODevice::WriteOnly));
    junk.write("no table at all");
    junk.close();
    {
        xbase::TTzDbf foreign("Fremd");
        foreign.DbfFields = {"name, C, 20, 0"};
        foreign.SetDbfFileName(FolderFile(QStringLiteral("Fremd.dbf")).toStdString());
        foreign.SetActive(true);
    }
    for (const char* name : {"Kaputt.dbf", "Fremd.dbf"}) {
        SCOPED_TRACE(name);
        form.reset();
        Form().EditGPreis->setText(QStringLiteral("99"));
        ui->messages.clear();
        Form().FileComboBox1->setCurrentIndex(Form().FileComboBox1->findText(QString::fromLatin1(name)));
        Form().FileComboBox1Change();
        ASSERT_EQ(ui->messages.size(), 1u);
        EXPECT_TRUE(ui->lastMessage().contains(QString::fromLatin1(name))) << ui->lastMessage().toStdString();
        // The refused template leaves what the user had already typed untouched.
        EXPECT_EQ(Form().EditGPreis->text(), QStringLiteral("99"));
    }
}

} // namespace

TEST_F(FormNeuTest, TheCurrencyTakesOnlyCharactersTheFileHolds)
{
    FillValid();
    QLineEdit* currency = Form().EditWaehrung;
    currency->selectAll();
    // "ł" cannot be stored in the file and is refused with a beep, while "€" is taken.
    controlstest::TypeCharacters(currency, QString::fromUtf8("ł€"));
    QGuiApplication::clipboard()->setText(QString::fromUtf8("şö"));
    // Pasting goes through the same check: "ş" is refused and "ö" comes out upper case, giving
    // "€Ö" and a second beep.
    QTest::keyClick(currency, Qt::Key_V, Qt::ControlModifier);
    EXPECT_EQ(currency->text(), QString::fromUtf8("€Ö"));
    EXPECT_EQ(ui->beeps, 2);
    Save();
    ASSERT_TRUE(table.Active());
    // The currency field is stored in the file's code page, padded with a blank to the field
    // width.
    EXPECT_EQ(table.GetField(f::kWaehrung), "\xD5\x99 ") << "the euro sign as code page 858 stores it";
    EXPECT_EQ(pelumo::Program().currencyText, QString::fromUtf8("€Ö"));
}
