// The numeric edits typed into with real keys: the key filter with caret positions, the
// display through the pattern, the sign colour and the parse on leaving.

#include "controls/c_edit.h"
#include "controls/currency_edit.h"
#include "controls/number_key_filter.h"
#include "controls/qn_edit.h"
#include "context_menu_choice.h"
#include "focus_host.h"
#include "qstring_printer.h"
#include "support/scripted_ui_services.h"

#include <QClipboard>
#include <QGuiApplication>

#include <gtest/gtest.h>

namespace {

struct KeyCase {
    const char* text;    // text before the key, "|" marks the caret
    char key;
    bool accepted;
};

class NumberKeyFilterTest : public ::testing::TestWithParam<KeyCase> {};

TEST_P(NumberKeyFilterTest, DecidesEachCharacter)
{
    const KeyCase& c = GetParam();
    const QString marked = QString::fromUtf8(c.text);
    pelumo::NumberKeyInput input;
    // The caret is where the "|" stood, and the text is read without it: "1|2" becomes text "12"
    // with the caret at 1.
    input.caret = static_cast<int>(marked.indexOf(u'|'));
    input.text = QString(marked).remove(u'|');
    // Two decimals are allowed: "1,25|" refuses a third digit, while "|1,25" still takes one in
    // front of the comma.
    input.maxDecimals = 2;
    EXPECT_EQ(pelumo::NumberKeyAccepted(QChar::fromLatin1(c.key), input), c.accepted)
        << c.text << " + '" << c.key << "'";
}

// German separators: ',' is the decimal mark and '.' is refused. '-' is taken only at caret 0 when
// no sign is there yet, no digit goes in front of a sign, and backspace passes in both cases
// shown.
INSTANTIATE_TEST_SUITE_P(
    German, NumberKeyFilterTest,
    ::testing::Values(KeyCase{"|", '5', true}, KeyCase{"1|", 'a', false}, KeyCase{"1|", '.', false},
                      KeyCase{"|12", '-', true}, KeyCase{"1|2", '-', false},
                      KeyCase{"|-12", '-', false}, KeyCase{"|-12", '3', false},
                      KeyCase{"-|12", '3', true}, KeyCase{"1,5|", ',', false},
                      KeyCase{"1|", ',', true}, KeyCase{"1,25|", '3', false},
                      KeyCase{"1,2|", '3', true}, KeyCase{"|1,25", '3', true},
                      KeyCase{"12|", '\b', true}, KeyCase{"|-1", '\b', true}));

// Each edit is created with the host window as parent, so the window deletes it together with the
// fixture.
class NumberEditTest : public ::testing::Test {
protected:
    controlstest::FocusHost host;
};

TEST_F(NumberEditTest, CurrencyEditShowsPatternAndSignColour)
{
    auto* edit = new pelumo::TCurrencyEdit(&host.window);
    edit->SetPosColor(Qt::black);
    edit->SetDisplayFormat("#,##0.00");
    edit->SetValue(-1234.5);
    EXPECT_EQ(edit->text(), QStringLiteral("-1.234,50"));
    // Every sign-colour check follows a grab(), which renders the edit first.
    EXPECT_EQ(edit->grab().isNull(), false);
    EXPECT_EQ(edit->palette().color(QPalette::Text), QColor(Qt::red));
    edit->SetValue(0);
    EXPECT_EQ(edit->text(), QStringLiteral("0,00"));
    edit->grab();
    EXPECT_EQ(edit->palette().color(QPalette::Text), QColor(Qt::black));
    // With no 0 in the pattern, a zero value shows as empty text.
    edit->SetDisplayFormat("#,##");
    EXPECT_EQ(edit->text(), QString());
}

TEST_F(NumberEditTest, TypingIntoCurrencyEditDropsTheGroupingAndKeepsTheDigit)
{
    auto* edit = new pelumo::TCurrencyEdit(&host.window);
    edit->SetDisplayFormat("#,##0.00");
    edit->SetValue(1234567);
    host.Enter(edit);
    EXPECT_EQ(edit->text(), QStringLiteral("1.234.567,00"));
    // Typing drops both grouping dots before the caret, giving "1234" + "9" + "567,00". The caret
    // therefore goes from 6 to 6 + 1 - 2 = 5.
    edit->setCursorPosition(6);   // after "1.234."
    QTest::keyClicks(edit, "9");
    EXPECT_EQ(edit->text(), QStringLiteral("12349567,00"));
    EXPECT_EQ(edit->cursorPosition(), 5);
    QTest::keyClick(edit, Qt::Key_Backspace);
    EXPECT_EQ(edit->text(), QStringLiteral("1234567,00"));
    EXPECT_EQ(edit->cursorPosition(), 4);
    QTest::keyClicks(edit, "x-,");
    EXPECT_EQ(edit->text(), QStringLiteral("1234567,00")) << "letter, late sign, second separator";
    edit->setCursorPosition(0);
    // At caret 0 the sign is taken and the caret moves past it.
    QTest::keyClicks(edit, "-");
    EXPECT_EQ(edit->cursorPosition(), 1);
    edit->setCursorPosition(0);
    QTest::keyClicks(edit, "5");
    EXPECT_EQ(edit->text(), QStringLiteral("-1234567,00")) << "nothing in front of the sign";
    // Leaving parses the text and shows it again through the pattern, grouping included.
    host.Leave();
    EXPECT_DOUBLE_EQ(edit->Value(), -1234567);
    EXPECT_EQ(edit->text(), QStringLiteral("-1.234.567,00"));
}

TEST_F(NumberEditTest, PastedLettersAreFilteredLikeTyping)
{
    auto* edit = new pelumo::TCurrencyEdit(&host.window);
    edit->SetDisplayFormat("#,##0.00");
    host.Enter(edit);
    // The paste passes the same filter as keys, so the letters drop out and the one comma stays.
    QGuiApplication::clipboard()->setText("12a3,4b5");
    QTest::keyClick(edit, Qt::Key_V, Qt::ControlModifier);
    EXPECT_EQ(edit->text(), QStringLiteral("123,45"));
    host.Leave();
    EXPECT_DOUBLE_EQ(edit->Value(), 123.45);
}

TEST_F(NumberEditTest, CEditKeepsDecimalPlacesAndReformatsOnLeaving)
{
    auto* edit = new pelumo::TCEdit(&host.window);
    edit->SetDisplayFormat("#,##0.00");
    EXPECT_EQ(edit->text(), QStringLiteral("0,00"));
    host.Enter(edit);
    // Entering by Tab selects the whole text, so the typed number replaces the shown zero.
    EXPECT_EQ(edit->selectedText(), QStringLiteral("0,00"));
    QTest::keyClicks(edit, "-1234,567");
    EXPECT_EQ(edit->text(), QStringLiteral("-1234,56")) << "a third decimal is refused";
    host.Leave();
    EXPECT_DOUBLE_EQ(edit->Value(), -1234.56);
    EXPECT_EQ(edit->text(), QStringLiteral("-1.234,56"));
    edit->grab();
    EXPECT_EQ(edit->palette().color(QPalette::Text), QColor(Qt::red));
}

TEST_F(NumberEditTest, TextSetDirectlyStaysUntilTheEditIsLeft)
{
    auto* edit = new pelumo::TCEdit(&host.window);
    edit->SetDisplayFormat("#,##0.00");
    // setText bypasses the pattern and is shown as given, with the sign colour already applied.
    edit->setText("-12.50");
    EXPECT_EQ(edit->text(), QStringLiteral("-12.50"));
    edit->grab();
    EXPECT_EQ(edit->palette().color(QPalette::Text), QColor(Qt::red));
    host.Enter(edit);
    // Leaving reads '.' as German grouping, so "-12.50" becomes -1250 and is shown as "-1.250,00".
    host.Leave();
    EXPECT_EQ(edit->text(), QStringLiteral("-1.250,00")) << "German reading of 12.50";
}

TEST_F(NumberEditTest, TextThatIsNoNumberBeepsAndKeepsTheValue)
{
    testsupport::ScopedUiScript ui;
    auto* edit = new pelumo::TCEdit(&host.window);
    edit->SetDisplayFormat("#,##0.00");
    edit->SetValue(5);
    host.Enter(edit);
    // Two commas make the text no number: leaving beeps once, keeps the value 5 and shows it again
    // through the pattern.
    edit->setText("1,2,3");
    host.Leave();
    EXPECT_EQ(ui->beeps, 1);
    EXPECT_DOUBLE_EQ(edit->Value(), 5);
    EXPECT_EQ(edit->text(), QStringLiteral("5,00"));
}

} // namespace

TEST_F(NumberEditTest, ContextMenuPasteIsFilteredToo)
{
    // The clipboard is set once and pasted into both edits. Each edit is cleared first, so only
    // pasted characters remain.
    QGuiApplication::clipboard()->setText("4x5,6y7");
    auto* currency = new pelumo::TCurrencyEdit(&host.window);
    host.Enter(currency);
    currency->clear();
    controlstest::ChooseFromContextMenu(currency, pelumo::MenuEntry::Paste);
    EXPECT_EQ(currency->text(), QStringLiteral("45,67"));

    auto* plain = new pelumo::TCEdit(&host.window);
    host.Enter(plain);
    plain->clear();
    controlstest::ChooseFromContextMenu(plain, pelumo::MenuEntry::Paste);
    EXPECT_EQ(plain->text(), QStringLiteral("45,67"));
}

TEST_F(NumberEditTest, MaxLengthLimitsTypingButNeverCutsTheProgramsText)
{
    auto* werk = new pelumo::TQnEdit(&host.window);
    // The program's setText of ten characters is kept whole; only keys stop at the limit of 8.
    werk->SetMaxLength(8);
    werk->SetAlignment(pelumo::TAlignment::taRightJustify);
    werk->setText("01.01.2001");
    EXPECT_EQ(werk->text(), QStringLiteral("01.01.2001"));
    EXPECT_TRUE(werk->alignment() & Qt::AlignRight);
    host.Enter(werk);
    werk->clear();
    QTest::keyClicks(werk, "1234567890");
    EXPECT_EQ(werk->text(), QStringLiteral("12345678"));

    auto* number = new pelumo::TCEdit(&host.window);
    // The numeric edit keeps the same limit on keys: 4 of the 6 digits go in.
    number->SetMaxLength(4);
    host.Enter(number);
    QTest::keyClicks(number, "123456");
    EXPECT_EQ(number->text(), QStringLiteral("1234"));
}
