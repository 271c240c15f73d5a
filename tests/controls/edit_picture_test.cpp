// The picture masks: which character each position takes, how a text is laid into the
// picture and read back, and which texts break it.

#include "controls/edit_picture.h"
#include "qstring_printer.h"
#include "support/engine_settings.h"

#include <gtest/gtest.h>

using pelumo::EditPicture;
using pelumo::TTzMaskStyle;

namespace {

// One key typed at a caret position into a mask. result is the character the position stores,
// possibly changed, and 0 means the key is refused.
struct AcceptCase {
    const char* mask;
    TTzMaskStyle style;
    const char* text;   // edit text before the key
    int pos;
    char key;
    char result;        // 0: refused
};

// Pins the engine settings, which the separator the picture shows for date literals depends on.
class PictureAcceptTest : public testsupport::PinnedEngineTest,
                          public ::testing::WithParamInterface<AcceptCase> {};

TEST_P(PictureAcceptTest, PositionTakesOnlyItsCharacters)
{
    const AcceptCase& c = GetParam();
    const EditPicture picture(QString::fromUtf8(c.mask), c.style);
    const auto got = picture.Accept(QChar::fromLatin1(c.key), c.pos, QString::fromUtf8(c.text));
    if (c.result == 0)
        EXPECT_FALSE(got.has_value()) << c.mask << " @" << c.pos << " '" << c.key << "'";
    else
        EXPECT_EQ(got.value_or(u'?'), QChar::fromLatin1(c.result)) << c.mask << " @" << c.pos;
}

// Short names keep each case of the table on one line.
constexpr auto D = TTzMaskStyle::DelphiStyle;
constexpr auto B = TTzMaskStyle::dBaseStyle;

// In these masks the first field after the semicolon keeps literals in the text when it is 1. The
// last character is the one shown for blanks. A "/" literal appears as the engine's "." separator
// in the texts. In "####.##" the decimal literal already shows as ",", so a second comma at
// position 2 is refused. In "########" a comma after a digit is taken once, and a second one is
// refused.
INSTANTIATE_TEST_SUITE_P(
    Pictures, PictureAcceptTest,
    ::testing::Values(
        // dBASE date: "9" takes a digit or a blank, literals take nothing.
        AcceptCase{"@D99/99/9999;1; ", B, "  .  .    ", 0, '3', '3'},
        AcceptCase{"@D99/99/9999;1; ", B, "  .  .    ", 0, ' ', ' '},
        AcceptCase{"@D99/99/9999;1; ", B, "  .  .    ", 0, 'a', 0},
        AcceptCase{"@D99/99/9999;1; ", B, "  .  .    ", 0, '-', 0},
        AcceptCase{"@D99/99/9999;1; ", B, "  .  .    ", 2, '1', 0},
        // Numeric "#": blank and sign only while no digit stands before the caret, one sign.
        AcceptCase{"########;1; ", B, "        ", 0, '-', '-'},
        AcceptCase{"########;1; ", B, "-       ", 1, '-', 0},
        AcceptCase{"########;1; ", B, "1       ", 1, '-', 0},
        AcceptCase{"########;1; ", B, "1       ", 1, ' ', 0},
        AcceptCase{"########;1; ", B, "        ", 0, ' ', ' '},
        AcceptCase{"########;1; ", B, "1       ", 1, ',', ','},
        AcceptCase{"########;1; ", B, "1,      ", 2, ',', 0},
        AcceptCase{"####.##;1; ", B, "12  ,  ", 2, ',', 0},
        AcceptCase{"########;1; ", B, "1       ", 1, 'x', 0},
        // Delphi: "0" and "9" digits only, "#" also blank and signs, ">" upper-cases.
        AcceptCase{"!90/90/0000;1;_", D, "__.__.____", 0, '7', '7'},
        AcceptCase{"!90/90/0000;1;_", D, "__.__.____", 0, ' ', 0},
        AcceptCase{"!90/90/0000;1;_", D, "__.__.____", 1, 'x', 0},
        AcceptCase{"#0;1;_", D, "__", 0, '+', '+'},
        AcceptCase{">LL;1;_", D, "__", 1, 'q', 'Q'},
        AcceptCase{"AA;1;_", D, "__", 0, '-', 0}));

TEST(EditPictureText, DateLiteralsBecomeTheEngineSeparatorAndStayInTheText)
{
    testsupport::PinEngineSettings();
    const EditPicture delphi("!90/90/0000;1;_", TTzMaskStyle::DelphiStyle);
    // An empty text is laid as blanks between the separators, which stay in the text.
    EXPECT_EQ(delphi.Laid(""), QStringLiteral("__.__.____"));
    EXPECT_EQ(delphi.Laid("01.02.2001"), QStringLiteral("01.02.2001"));
    EXPECT_EQ(delphi.Plain("1_.__.____"), QStringLiteral("1 .  .    "));
    EXPECT_TRUE(delphi.IsLiteral(2));
    // From the literal at 2, the next editable position is 3. The last editable one before 3 is 1.
    EXPECT_EQ(delphi.EditableFrom(2), 3);
    EXPECT_EQ(delphi.EditableBefore(3), 1);

    const EditPicture dropped("99/99;0;_", TTzMaskStyle::DelphiStyle);
    // With 0 after the first semicolon, literals are dropped from the plain text, so 12.34 reads
    // back as 1234.
    EXPECT_EQ(dropped.Plain("12.34"), QStringLiteral("1234"));

    const EditPicture numeric("########;1; ", TTzMaskStyle::dBaseStyle);
    // A numeric text is laid from the left and padded with blanks to the picture's eight places.
    EXPECT_EQ(numeric.Laid("12345"), QStringLiteral("12345   "));
}

TEST(EditPictureText, RequiredPositionsAndForeignCharactersBreakThePicture)
{
    testsupport::PinEngineSettings();
    const EditPicture delphi("!90/90/0000;1;_", TTzMaskStyle::DelphiStyle);
    // A result of -1 means nothing breaks the picture. A blank in an optional 9 place is allowed.
    EXPECT_EQ(delphi.FirstInvalidPosition("_1.02.2001"), -1) << "9 is optional";
    // Position 8 is the first blank in a required 0 place of the year.
    EXPECT_EQ(delphi.FirstInvalidPosition("01.02.20__"), 8) << "0 is required";
    EXPECT_EQ(delphi.FirstInvalidPosition("0x.02.2001"), 1);
    const EditPicture dbase("@D99/99/9999;1; ", TTzMaskStyle::dBaseStyle);
    EXPECT_EQ(dbase.FirstInvalidPosition("  .  .    "), -1);
    // In the dBASE date every 9 takes digits or blanks, so a letter at 0 breaks the picture there.
    EXPECT_EQ(dbase.FirstInvalidPosition("ab.  .    "), 0);
}

} // namespace
