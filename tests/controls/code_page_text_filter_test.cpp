// A bound edit of a text field takes only what its table can hold: typed keys, pastes,
// drops and composed text, down to the bytes in the file.

#include "context_menu_choice.h"
#include "controls_table.h"
#include "focus_host.h"
#include "qstring_printer.h"
#include "typed_characters.h"

#include "controls/tz_edit.h"
#include "support/scripted_ui_services.h"

#include <QClipboard>
#include <QGuiApplication>
#include <QInputMethodEvent>

using controlstest::Row;
using controlstest::TypeCharacters;

namespace {

class CodePageTextFilterTest : public controlstest::ControlsTableTest {
protected:
    // The name field ("C 10") of the reading named "A", focused with the caret at its end.
    pelumo::TTzEdit* EnterName(xbase::TTzDbf& table)
    {
        auto* edit = new pelumo::TTzEdit(&host.window);
        edit->setObjectName("EditName");
        edit->SetDataSource(&table);
        edit->SetDataField("name");
        host.Enter(edit);
        edit->end(false);
        return edit;
    }

    // The name as the file holds it after posting the edit.
    std::string PostedName(xbase::TTzDbf& table)
    {
        host.Leave();
        table.DataSet().Post();
        return ReadBack(table, "name", 1);
    }

    static std::string Padded(const std::string& bytes) { return bytes + std::string(10 - bytes.size(), ' '); }

    std::unique_ptr<xbase::TTzDbf> OneReading() { return OpenTable({{"A", "01.01.2001", 1, 1}}); }

    testsupport::ScopedUiScript ui;
    controlstest::FocusHost host;
};

struct TypedCase {
    const char* character;
    const char* stored;   // its byte in the file, nullptr when the file has none for it
};

// Code page 850 in its euro variant: German letters and "€" have a byte, Polish, Romanian,
// Hungarian letters, arrows, emoji and CJK have none.
const TypedCase kTypedCases[] = {
    {"ä", "\x84"}, {"ő", nullptr}, {"€", "\xD5"}, {"Ł", nullptr}, {"ß", "\xE1"},
    {"ș", nullptr}, {"→", nullptr}, {"Ö", "\x99"}, {"😀", nullptr}, {"中", nullptr},
    {"µ", "\xE6"}, {"ü", "\x81"},
};

} // namespace

TEST_F(CodePageTextFilterTest, TypedCharactersTheFileCannotHoldAreSwallowedWithABeep)
{
    auto table = OneReading();
    auto* name = EnterName(*table);
    QString shown = QStringLiteral("A");
    std::string bytes = "A";
    int refused = 0;
    for (const TypedCase& c : kTypedCases) {
        TypeCharacters(name, QString::fromUtf8(c.character));
        if (c.stored != nullptr) {
            shown += QString::fromUtf8(c.character);
            bytes += c.stored;
        } else {
            ++refused;
        }
        EXPECT_EQ(name->text(), shown) << "after " << c.character;
        EXPECT_EQ(ui->beeps, refused) << "after " << c.character;
    }
    EXPECT_EQ(PostedName(*table), Padded(bytes));
}

TEST_F(CodePageTextFilterTest, ARefusedFirstKeyStartsNoEditOfTheRecord)
{
    auto table = OneReading();
    auto* name = EnterName(*table);
    TypeCharacters(name, QStringLiteral("Ł"));
    EXPECT_EQ(table->DataSet().State(), xbase::TzDataSetState::Browse);
    EXPECT_FALSE(name->Modified());
    EXPECT_EQ(ui->beeps, 1);
    TypeCharacters(name, QStringLiteral("L"));
    EXPECT_EQ(table->DataSet().State(), xbase::TzDataSetState::Edit);
}

TEST_F(CodePageTextFilterTest, PasteKeepsWhatTheFileCanHoldWithOneBeep)
{
    const struct {
        const char* clipboard;
        const char* shown;
        int beeps;
    } cases[] = {
        {"Łódź €5", "ód €5", 1},
        {"Mu\u0308ller", "Müller", 0},   // the umlaut as "u" and combining dots
        {"中文", "", 1},
        {"Bär\n", "Bär", 0},
    };
    auto table = OneReading();
    auto* name = EnterName(*table);
    for (const auto& c : cases) {
        QGuiApplication::clipboard()->setText(QString::fromUtf8(c.clipboard));
        const int beepsBefore = ui->beeps;
        name->selectAll();
        QTest::keyClick(name, Qt::Key_V, Qt::ControlModifier);
        const QString shown = QString::fromUtf8(c.shown);
        EXPECT_EQ(name->text(), shown.isEmpty() ? QStringLiteral("A") : shown) << c.clipboard;
        EXPECT_EQ(ui->beeps - beepsBefore, c.beeps) << c.clipboard;
        name->SetText(QStringLiteral("A"));
    }
}

TEST_F(CodePageTextFilterTest, ContextMenuPasteStoresOnlyWhatTheFileCanHold)
{
    auto table = OneReading();
    auto* name = EnterName(*table);
    QGuiApplication::clipboard()->setText(QString::fromUtf8("Łódź €5"));
    controlstest::ChooseFromContextMenu(name, pelumo::MenuEntry::Paste);
    EXPECT_EQ(name->text(), QString::fromUtf8("Aód €5"));
    EXPECT_EQ(ui->beeps, 1);
    EXPECT_EQ(PostedName(*table), Padded("A\xA2" "d \xD5" "5"));
}

TEST_F(CodePageTextFilterTest, DroppedTextKeepsWhatTheFileCanHold)
{
    auto table = OneReading();
    auto* name = EnterName(*table);
    EXPECT_TRUE(controlstest::DropAtEnd(name, QString::fromUtf8("5€→6£")));
    EXPECT_EQ(name->text(), QString::fromUtf8("A5€6£"));
    EXPECT_EQ(ui->beeps, 1);
    EXPECT_EQ(PostedName(*table), Padded("A5\xD5" "6\x9C"));
}

TEST_F(CodePageTextFilterTest, ComposedTextIsTypedLikeAKey)
{
    auto table = OneReading();
    auto* name = EnterName(*table);
    const auto commit = [name](const char* text) {
        QInputMethodEvent composed;
        composed.setCommitString(QString::fromUtf8(text));
        QApplication::sendEvent(name, &composed);
    };
    commit("ő");
    EXPECT_EQ(name->text(), QStringLiteral("A"));
    EXPECT_EQ(ui->beeps, 1);
    commit("é");
    EXPECT_EQ(table->DataSet().State(), xbase::TzDataSetState::Edit) << "composed text starts the edit as a key does";
    EXPECT_EQ(PostedName(*table), Padded("A\x82"));
}

TEST_F(CodePageTextFilterTest, AnUpperCaseEditJudgesTheFoldedCharacter)
{
    auto table = OneReading();
    auto* name = EnterName(*table);
    name->SetCharCase(pelumo::TEditCharCase::ecUpperCase);
    // "ÿ" and "µ" are in the code page, their capitals "Ÿ" and "Μ" are not.
    TypeCharacters(name, QString::fromUtf8("ÿéµ"));
    EXPECT_EQ(name->text(), QString::fromUtf8("AÉ"));
    EXPECT_EQ(ui->beeps, 2);
    EXPECT_EQ(PostedName(*table), Padded("A\x90"));
}
