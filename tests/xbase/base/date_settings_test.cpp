/*
 * Tests how the engine picks and applies its date settings. A locale name selects a form number,
 * and each form fixes the display mask, the empty date text and the decimal and thousands
 * separators. The century setting shortens years to two digits, and start-up reads the locale from
 * the environment. Tests on the EngineTest fixture change these global settings directly.
 */
#include "xbase/base/dates.h"

#include "support/engine_state_guard.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <optional>
#include <string>

namespace {

// Sets a variable for one test and puts the old value back afterwards.
class ScopedEnv {
public:
    // Records whether the variable existed, so the destructor can tell a variable that was unset
    // from one set to an empty value.
    ScopedEnv(const char* name, const char* value) : name_(name)
    {
        if (const char* old = std::getenv(name))
            old_ = old;
        ::setenv(name, value, 1);
    }
    ~ScopedEnv()
    {
        // Restores the earlier value, or removes the variable if there was none.
        if (old_)
            ::setenv(name_, old_->c_str(), 1);
        else
            ::unsetenv(name_);
    }

private:
    const char* name_;
    std::optional<std::string> old_;
};

using DateSettings = testsupport::EngineTest;

TEST(DateFormForLocale, LanguageAndTerritoryChooseTheForm)
{
    const struct {
        const char* locale;
        int form;
    } cases[] = {
        {"de_DE.UTF-8", 5}, {"de_AT", 5},      {"de", 5},          {"en_US.UTF-8", 0},
        {"en_GB.UTF-8", 2}, {"en", 2},         {"es_ES@euro", 6},  {"fr_FR.UTF-8", 4},
        {"fr_CA.UTF-8", 7}, {"fr_CH", 4},      {"it_IT", 3},       {"ru_RU.KOI8-R", 8},
        {"nl_NL", 0},       {"C", 0},          {"POSIX", 0},       {"", 0},
        {"C.UTF-8", 0},     {"deu", 0},
    };
    // Unknown or bare names such as C, POSIX, an empty string or deu fall back to form 0.
    for (const auto& c : cases)
        EXPECT_EQ(xbase::DateFormForLocale(c.locale), c.form) << c.locale;
}

TEST_F(DateSettings, MaskEmptyTextAndSeparatorsPerForm)
{
    const struct {
        int form;
        const char* mask;
        const char* emptyText;
        char decimal;
        char thousands;
    } cases[] = {
        {0, "MM/dd/yyyy", "  /  /    ", '.', ','}, {1, "yyyy.MM.dd", "    .  .  ", '.', ','},
        {2, "dd/MM/yyyy", "  /  /    ", '.', ','}, {3, "dd-MM-yyyy", "  -  -    ", ',', '.'},
        {4, "dd.MM.yyyy", "  .  .    ", ',', '.'}, {5, "dd.MM.yyyy", "  .  .    ", ',', '.'},
        {6, "dd.MM.yyyy", "  .  .    ", ',', '.'}, {7, "dd.MM.yyyy", "  .  .    ", '.', ','},
        {8, "dd.MM.yyyy", "  .  .    ", '.', ' '}, {9, "MM/dd/yyyy", "  /  /    ", '.', ','},
    };
    // Century is turned on once for all cases, so every mask and empty text carries a four-digit
    // year.
    xbase::SetCentury(true);
    for (const auto& c : cases) {
        xbase::SetDateForm(c.form);
        EXPECT_EQ(xbase::DisplayMask(), c.mask) << "form " << c.form;
        EXPECT_EQ(xbase::EmptyDateText(), c.emptyText) << "form " << c.form;
        EXPECT_EQ(xbase::DecimalSeparator(), c.decimal) << "form " << c.form;
        EXPECT_EQ(xbase::ThousandsSeparator(), c.thousands) << "form " << c.form;
    }
}

TEST_F(DateSettings, TwoDigitYearsShortenMaskAndEmptyText)
{
    xbase::SetCentury(false);
    xbase::SetDateForm(5);
    EXPECT_EQ(xbase::DisplayMask(), "dd.MM.yy");
    EXPECT_EQ(xbase::EmptyDateText(), "  .  .  ");
    EXPECT_EQ(xbase::EmptyDateText(1), "  .  .  ");
    EXPECT_EQ(xbase::EmptyDateText(3), "  -  -  ");
}

TEST_F(DateSettings, EngineStartReadsLanguageFromEnvironment)
{
    // LC_ALL is set but empty, so LC_TIME decides rather than LANG, and fr_CA gives form 7 as in
    // the locale table.
    ScopedEnv all("LC_ALL", "");
    ScopedEnv time("LC_TIME", "fr_CA.UTF-8");
    ScopedEnv lang("LANG", "de_DE.UTF-8");
    xbase::InitDateSettingsFromEnvironment();
    EXPECT_EQ(xbase::DateForm(), 7);
    // Start-up leaves century off and sets an epoch that is a whole hundred, no earlier than 2000.
    EXPECT_FALSE(xbase::Century());
    EXPECT_EQ(xbase::Epoch() % 100, 0);
    EXPECT_GE(xbase::Epoch(), 2000);

    // A non-empty LC_ALL then outranks LC_TIME.
    ScopedEnv russian("LC_ALL", "ru_RU");
    xbase::InitDateSettingsFromEnvironment();
    EXPECT_EQ(xbase::DateForm(), 8);
    EXPECT_EQ(xbase::ThousandsSeparator(), ' ');
}

} // namespace
