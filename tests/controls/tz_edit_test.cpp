// The bound edit: showing the field, starting an edit with the first key, writing the
// field on leaving, the picture check with its message, Escape, derived pictures, and the
// companion label.

#include "controls_table.h"
#include "focus_host.h"
#include "qstring_printer.h"
#include "typed_characters.h"

#include "controls/currency_edit.h"
#include "controls/tz_edit.h"
#include "support/scripted_ui_services.h"
#include "xbase/component/tz_field.h"

#include <QKeyEvent>
#include <QLabel>

using controlstest::Row;

namespace {

// The edits open on the record "Bert", which is read back from the file with index 2; Next moves
// on to "Anna".
const std::vector<Row> kRows = {{"Anna", "03.01.2001", 30, 1.5}, {"Bert", "01.01.2001", 12345, 2.25}};

// ControlsTableTest supplies the table opening, the file reading and the data directory used
// below.
class TzEditTest : public controlstest::ControlsTableTest {
protected:
    template <typename Edit>
    Edit* Bound(xbase::TTzDbf& table, const char* field, const char* name)
    {
        // The edit is parented to the host window and named before it is bound. The name is what a
        // companion label is looked up by, as "ZaehlAlt" finds "ZaehlAltCaption".
        auto* edit = new Edit(&host.window);
        edit->setObjectName(name);
        edit->SetDataSource(&table);
        edit->SetDataField(field);
        return edit;
    }

    // The date edit with the day.month.year picture of the new-reading dialog.
    pelumo::TTzEdit* MaskedDate(xbase::TTzDbf& table)
    {
        auto* date = Bound<pelumo::TTzEdit>(table, "datum", "EditDatum");
        date->SetEditMaskStyle(pelumo::TTzMaskStyle::DelphiStyle);
        // In this picture the '/' places show as '.', and an empty place shows as '_', as the
        // deleted year digit below shows.
        date->SetEditMask("!90/90/0000;1;_");
        return date;
    }

    controlstest::FocusHost host;
};

} // namespace

TEST_F(TzEditTest, TypedTextGoesThroughTheFieldIntoTheFile)
{
    auto table = OpenTable(kRows);
    auto* name = Bound<pelumo::TTzEdit>(*table, "name", "EditName");
    EXPECT_EQ(name->text(), QStringLiteral("Bert"));
    // The length limit comes from the field: ten characters for name.
    EXPECT_EQ(name->MaxLength(), 10);
    host.Enter(name);
    QTest::keyClick(name, Qt::Key_End);
    // The umlaut is sent as a single key event carrying its text.
    QKeyEvent umlaut(QEvent::KeyPress, Qt::Key_Adiaeresis, Qt::NoModifier, QString::fromUtf8("ä"));
    QApplication::sendEvent(name, &umlaut);
    EXPECT_EQ(table->DataSet().State(), xbase::TzDataSetState::Edit) << "the first key starts the edit";
    host.Leave();
    // Post writes the record. The name is padded with spaces to the field's ten bytes, and "ä" is
    // stored as one byte.
    table->DataSet().Post();
    EXPECT_EQ(ReadBack(*table, "name", 2), std::string("Bert\x84      ", 10)) << "code page 850 in the file";
    EXPECT_EQ(name->text(), QString::fromUtf8("Bertä"));
}

TEST_F(TzEditTest, NumberFieldTypedThroughItsDerivedPicture)
{
    auto table = OpenTable(kRows);
    auto* count = Bound<pelumo::TTzEdit>(*table, "zaehlneu", "EditZaehlstand");
    host.Enter(count);
    // While focused, the number field gets a derived picture of eight places, so the value is
    // padded to eight characters.
    EXPECT_EQ(count->text(), QStringLiteral("12345   ")) << "eight # positions";
    count->setCursorPosition(0);
    // Typed digits replace the places from the caret on and the 'x' is refused, so "123" becomes
    // "987".
    QTest::keyClicks(count, "98x7");
    EXPECT_EQ(count->text(), QStringLiteral("98745   "));
    host.Leave();
    EXPECT_TRUE(count->EditMask().isEmpty()) << "the derived picture lives only while focused";
    table->DataSet().Post();
    // The file keeps the number right-aligned in its eight bytes.
    EXPECT_EQ(ReadBack(*table, "zaehlneu", 2), "   98745");
}

TEST_F(TzEditTest, DerivedPicturesFollowTheCenturySetting)
{
    auto table = OpenTable(kRows);
    xbase::TTzField* date = table->DataSet().FieldByName("datum");
    ASSERT_NE(date, nullptr);
    // DerivedMask works on the field alone. It gives a date picture with four or two year digits
    // according to the century setting, eight '#' for this number field, and none for the name.
    EXPECT_EQ(pelumo::TTzEdit::DerivedMask(*date), QStringLiteral("@D99/99/9999;1; "));
    xbase::SetCentury(false);
    EXPECT_EQ(pelumo::TTzEdit::DerivedMask(*date), QStringLiteral("@D99/99/99;1; "));
    // The century setting is restored to true before the remaining checks.
    xbase::SetCentury(true);
    EXPECT_EQ(pelumo::TTzEdit::DerivedMask(*table->DataSet().FieldByName("zaehlneu")),
              QStringLiteral("########;1; "));
    EXPECT_EQ(pelumo::TTzEdit::DerivedMask(*table->DataSet().FieldByName("name")), QString());
}

TEST_F(TzEditTest, TextBreakingThePictureIsDiscardedWithTheMessage)
{
    testsupport::ScopedUiScript ui;
    auto table = OpenTable(kRows);
    auto* date = MaskedDate(*table);
    EXPECT_EQ(date->text(), QStringLiteral("01.01.2001"));
    // The file bytes are kept to show that the refused text never reaches the file, even after
    // Post.
    const auto before = testsupport::ReadBytes(dir.file("strom.dbf"));
    host.Enter(date);
    // Caret 6 is the first year digit; Delete leaves it as the blank '_'.
    date->setCursorPosition(6);
    QTest::keyClick(date, Qt::Key_Delete);
    EXPECT_EQ(date->text(), QStringLiteral("01.01._001"));
    // Leaving with a place still blank fails the picture: one message, one beep, and the stored
    // date comes back into the text.
    host.Leave();
    ASSERT_EQ(ui->messages.size(), 1u);
    EXPECT_EQ(ui->messages[0].text, pelumo::TTzCustomMaskEdit::InvalidInputMessage());
    EXPECT_EQ(ui->beeps, 1);
    EXPECT_EQ(date->text(), QStringLiteral("01.01.2001"));
    EXPECT_EQ(table->GetDField("datum"), "01.01.2001");
    table->DataSet().Post();
    EXPECT_EQ(testsupport::ReadBytes(dir.file("strom.dbf")), before);
}

TEST_F(TzEditTest, CaretSkipsLiteralsAndTypedLiteralJumps)
{
    auto table = OpenTable(kRows);
    auto* date = MaskedDate(*table);
    host.Enter(date);
    date->setCursorPosition(0);
    QTest::keyClicks(date, "15");
    EXPECT_EQ(date->cursorPosition(), 3) << "behind the literal";
    // After "0", the typed '.' jumps to the place after the next literal, 6. Left then skips back
    // over the literal to 4.
    QTest::keyClicks(date, "0.");
    EXPECT_EQ(date->text(), QStringLiteral("15.01.2001"));
    EXPECT_EQ(date->cursorPosition(), 6);
    QTest::keyClick(date, Qt::Key_Left);
    EXPECT_EQ(date->cursorPosition(), 4);
    host.Leave();
    EXPECT_EQ(table->GetDField("datum"), "15.01.2001");
}

TEST_F(TzEditTest, ClearedOrShortTextKeepsThePictureForTyping)
{
    auto table = OpenTable(kRows);
    auto* date = MaskedDate(*table);
    host.Enter(date);
    // For each short text, with no key, Backspace or Delete at its end, the cleared edit must
    // still lay the typed digits into the full picture.
    for (const QString& shortText : {QString(), QStringLiteral("1"), QStringLiteral("12.")}) {
        for (const int key : {0, int(Qt::Key_Backspace), int(Qt::Key_Delete)}) {
            date->setText(shortText);
            // end(false) puts the caret at the end without selecting.
            date->end(false);
            if (key != 0)
                QTest::keyClick(date, Qt::Key(key));
            date->clear();
            QTest::keyClicks(date, "07022001");
            EXPECT_EQ(date->text(), QStringLiteral("07.02.2001")) << shortText.toStdString() << key;
        }
        date->setText(shortText);
        date->selectAll();
        QTest::keyClick(date, Qt::Key_Delete);
        QTest::keyClicks(date, "1");
        // After a selection is deleted and one digit typed, the text still has all ten places of
        // the picture.
        EXPECT_EQ(date->text().size(), 10) << shortText.toStdString();
    }
    date->clear();
    QTest::keyClicks(date, "07022001");
    host.Leave();
    EXPECT_EQ(table->GetDField("datum"), "07.02.2001");
}

TEST_F(TzEditTest, InvalidDateIsRefusedByTheFieldAndNeverStored)
{
    testsupport::ScopedUiScript ui;
    auto table = OpenTable(kRows);
    // This edit is bound without MaskedDate, so only the derived picture applies. Typing over day
    // and month at caret 0 gives 31.02.2001, which the field refuses with its own message.
    auto* date = Bound<pelumo::TTzEdit>(*table, "datum", "EditDatum");
    host.Enter(date);
    date->setCursorPosition(0);
    QTest::keyClicks(date, "31.02.");
    host.Leave();
    ASSERT_EQ(ui->messages.size(), 1u);
    EXPECT_EQ(ui->messages[0].text, QString::fromUtf8("Ungültiges Datum '31.02.2001' angegeben (Feld: DATUM)"));
    // Neither the field nor the text keeps the refused date.
    EXPECT_EQ(table->GetDField("datum"), "01.01.2001");
    EXPECT_EQ(date->text(), QStringLiteral("01.01.2001"));
}

TEST_F(TzEditTest, EscapeBringsBackTheStoredValue)
{
    auto table = OpenTable(kRows);
    auto* name = Bound<pelumo::TTzEdit>(*table, "name", "EditName");
    host.Enter(name);
    // Entering by Tab selects "Bert", so typing replaces it.
    QTest::keyClicks(name, "Xaver");
    EXPECT_EQ(name->text(), QStringLiteral("Xaver"));
    // Escape restores the field's value and selects all of it, ready to be typed over.
    QTest::keyClick(name, Qt::Key_Escape);
    EXPECT_EQ(name->text(), QStringLiteral("Bert"));
    EXPECT_EQ(name->selectedText(), QStringLiteral("Bert"));
    host.Leave();
    // GetCField returns the field padded to its ten characters.
    EXPECT_EQ(table->GetCField("name"), "Bert      ");
}

TEST_F(TzEditTest, ReadOnlyEditNeverStartsAnEditAndFollowsTheRecord)
{
    auto table = OpenTable(kRows);
    auto* name = Bound<pelumo::TTzEdit>(*table, "name", "EditName");
    name->SetReadOnly(true);
    host.Enter(name);
    // Neither typing nor Backspace changes the read-only edit or starts an edit on the data set.
    QTest::keyClicks(name, "zz");
    QTest::keyClick(name, Qt::Key_Backspace);
    EXPECT_EQ(table->DataSet().State(), xbase::TzDataSetState::Browse);
    EXPECT_EQ(name->text(), QStringLiteral("Bert"));
    table->DataSet().Next();
    EXPECT_EQ(name->text(), QStringLiteral("Anna"));
}

TEST_F(TzEditTest, CharCaseAndOverwriteShapeTypedText)
{
    auto table = OpenTable(kRows);
    auto* currency = Bound<pelumo::TTzEdit>(*table, "waehrung", "TzEditWz");
    // Upper case turns "eur" into "EUR". With overwrite on, typing at caret 0 replaces a character
    // rather than inserting one.
    currency->SetCharCase(pelumo::TEditCharCase::ecUpperCase);
    currency->SetOverwrite(true);
    host.Enter(currency);
    QTest::keyClicks(currency, "eurx");
    EXPECT_EQ(currency->text(), QStringLiteral("EUR")) << "MaxLength 3 from the field";
    currency->setCursorPosition(0);
    QTest::keyClicks(currency, "d");
    EXPECT_EQ(currency->text(), QStringLiteral("DUR"));
}

TEST_F(TzEditTest, MissingFieldShowsNothingAndIsReportedOnce)
{
    testsupport::ScopedUiScript ui;
    auto table = OpenTable(kRows);
    // Binding to a field the table lacks leaves the edit empty. Moving to the next record and back
    // must not report it again.
    auto* edit = Bound<pelumo::TTzEdit>(*table, "fehlt", "EditFehlt");
    EXPECT_EQ(edit->text(), QString());
    table->DataSet().Next();
    table->DataSet().Prior();
    ASSERT_EQ(ui->messages.size(), 1u);
    EXPECT_TRUE(ui->messages[0].text.startsWith(QStringLiteral("Feld 'fehlt' existiert nicht in")));
}

TEST_F(TzEditTest, CurrencyEditShowsTheFieldThroughItsPatternAndWritesThePlainNumber)
{
    // One row whose count is 1234567 and amount -1234.5.
    auto table = OpenTable({{"Anna", "03.01.2001", 1234567, -1234.5}});
    auto* amount = Bound<pelumo::TCurrencyEdit>(*table, "betragg", "BetragG");
    amount->SetDisplayFormat("#,##0.00");
    EXPECT_EQ(amount->text(), QStringLiteral("-1.234,50"));
    auto* count = Bound<pelumo::TCurrencyEdit>(*table, "zaehlneu", "ZaehlNeu");
    count->SetDisplayFormat("#,##");
    EXPECT_EQ(count->text(), QStringLiteral("1.234.567")) << "longer than the field, shown whole";
    host.Enter(amount);
    // Entering selects the shown amount, so "98,76" replaces it. The file stores it right-aligned
    // in twelve bytes, with a decimal comma.
    QTest::keyClicks(amount, "98,76");
    host.Leave();
    EXPECT_EQ(amount->text(), QStringLiteral("98,76"));
    table->DataSet().Post();
    EXPECT_EQ(ReadBack(*table, "betragg", 1), "       98,76");
}

TEST_F(TzEditTest, CompanionLabelFoundByNameAndKeptBesideTheEdit)
{
    auto table = OpenTable(kRows);
    auto* existing = new QLabel("Zählerstand", &host.window);
    existing->setObjectName("ZaehlAltCaption");
    auto* edit = Bound<pelumo::TTzEdit>(*table, "zaehlneu", "ZaehlAlt");
    // The edit is at x 200, y 50, 21 high. The left caption ends 4 pixels before it (right edge
    // 196) and starts 4 below its top (y 54).
    edit->setGeometry(200, 50, 100, 21);
    host.Enter(edit);
    EXPECT_EQ(edit->CaptionLabel(), existing);
    edit->SetCaptionPos(pelumo::TTzCaptionPosType::cpLeft);
    EXPECT_EQ(existing->geometry().right() + 1, 196);
    EXPECT_EQ(existing->y(), 54);
    // Moving the edit to x 250 takes the label along, its right edge now at 246.
    edit->move(250, 80);
    QApplication::processEvents();
    EXPECT_EQ(existing->geometry().right() + 1, 246) << "moves with the edit";
    // Top-left places the label at the edit's x and 4 pixels above it.
    edit->SetCaptionPos(pelumo::TTzCaptionPosType::cpTopLeft);
    EXPECT_EQ(existing->x(), 250);
    EXPECT_EQ(existing->y(), 80 - existing->height() - 4);

    auto* created = Bound<pelumo::TTzEdit>(*table, "name", "EditName");
    // Setting a caption creates the label, named after the edit plus "Caption" and buddied to the
    // edit. The accessible name drops the '&' mnemonic mark.
    created->SetCaption("&Name");
    ASSERT_NE(created->CaptionLabel(), nullptr);
    EXPECT_EQ(created->CaptionLabel()->objectName(), QStringLiteral("EditNameCaption"));
    EXPECT_EQ(created->CaptionLabel()->buddy(), created);
    EXPECT_EQ(created->accessibleName(), QStringLiteral("Name"));
}

TEST_F(TzEditTest, TextThatIsNoNumberNeverChangesTheStoredValue)
{
    testsupport::ScopedUiScript ui;
    auto table = OpenTable(kRows);
    auto* count = Bound<pelumo::TTzEdit>(*table, "zaehlneu", "EditZaehlstand");
    host.Enter(count);
    // Clearing and typing a lone '-' leaves "-" in the eight-place picture, which is no number.
    count->selectAll();
    QTest::keyClick(count, Qt::Key_Delete);
    QTest::keyClicks(count, "-");
    EXPECT_EQ(count->text(), QStringLiteral("-       "));
    // Leaving beeps once, keeps 12345 in the field, and shows it unpadded now that the picture is
    // gone.
    host.Leave();
    EXPECT_EQ(ui->beeps, 1);
    EXPECT_EQ(table->GetLongField("zaehlneu"), 12345);
    EXPECT_EQ(count->text(), QStringLiteral("12345"));
}

TEST_F(TzEditTest, PartlyTypedDayOfADateIsReadAsTyped)
{
    auto table = OpenTable(kRows);
    auto* date = Bound<pelumo::TTzEdit>(*table, "datum", "EditDatum");
    host.Enter(date);
    date->setCursorPosition(0);
    // The blank left by Delete after the "7" ends the day, giving day 7 with the month and year
    // unchanged.
    QTest::keyClicks(date, "7");
    QTest::keyClick(date, Qt::Key_Delete);
    EXPECT_EQ(date->text(), QStringLiteral("7 .01.2001"));
    host.Leave();
    EXPECT_EQ(table->GetDField("datum"), "07.01.2001") << "not the 70th, nor the 70. read as 10";
}

TEST_F(TzEditTest, AlignmentHoldsOnlyWhileTheEditIsNotFocused)
{
    auto table = OpenTable(kRows);
    auto* count = Bound<pelumo::TCurrencyEdit>(*table, "zaehlneu", "ZaehlNeu");
    count->SetAlignment(pelumo::TAlignment::taRightJustify);
    EXPECT_TRUE(count->alignment() & Qt::AlignRight);
    host.Enter(count);
    EXPECT_TRUE(count->alignment() & Qt::AlignLeft) << "an ordinary edit while typing";
    host.Leave();
    EXPECT_TRUE(count->alignment() & Qt::AlignRight);
}

TEST_F(TzEditTest, NumbersOfAClosedTableAreNotShown)
{
    auto table = OpenTable(kRows);
    auto* amount = Bound<pelumo::TCurrencyEdit>(*table, "betragg", "BetragG");
    amount->SetDisplayFormat("#,##0.00");
    const QString shown = amount->text();
    EXPECT_FALSE(shown.isEmpty());
    // Closing the table empties the text, and opening it again brings back the same shown amount.
    table->SetActive(false);
    EXPECT_EQ(amount->text(), QString());
    table->SetActive(true);
    EXPECT_EQ(amount->text(), shown);
}

TEST_F(TzEditTest, DroppedTextIsTypedWhereItLandsAndReachesTheFile)
{
    auto table = OpenTable(kRows);
    auto* name = Bound<pelumo::TTzEdit>(*table, "name", "EditName");
    host.Enter(name);
    // The drop at the right end appends the text as if typed and starts the edit; "ö" is stored as
    // one byte in the file.
    EXPECT_TRUE(controlstest::DropAtEnd(name, QString::fromUtf8("xö")));
    EXPECT_EQ(name->text(), QString::fromUtf8("Bertxö"));
    EXPECT_EQ(table->DataSet().State(), xbase::TzDataSetState::Edit) << "a drop starts the edit as a key does";
    host.Leave();
    table->DataSet().Post();
    EXPECT_EQ(ReadBack(*table, "name", 2), std::string("Bertx\x94    ", 10));

    auto* date = MaskedDate(*table);
    host.Enter(date);
    const QString shown = date->text();
    // Focused, the masked date shows all ten places.
    EXPECT_EQ(shown.size(), 10);
    controlstest::DropAtEnd(date, QStringLiteral("12"));
    EXPECT_EQ(date->text(), shown) << "behind the last place of the picture nothing goes";
}
