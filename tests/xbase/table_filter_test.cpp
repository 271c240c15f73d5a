/*
 * Tests that expression filters fail without registered parser hooks, and that a callback filter
 * applies from the next positioning and is removed by passing null.
 */
#include "table_test_support.h"
#include "xbase/expr.h"

using namespace xbase;

TEST_F(TableTest, FilterExpressionsNeedTheParser)
{
    ASSERT_TRUE(USE(WriteNamedTable("AB")));
    // Keeps the installed hooks so they can be restored once the failure cases are checked.
    const ParserHooks* installed = Parser();
    RegisterParserHooks(nullptr);
    EXPECT_FALSE(Set_Filter_To("NUM > 1"));
    EXPECT_EQ(LastErrorCode(), 220);
    EXPECT_EQ(LastErrorContext(), "TZParser unit not linked in. [Set_Filter_To]");
    EXPECT_FALSE(Set_While_To("NUM > 1"));
    EXPECT_EQ(LastErrorContext(), "TZParser unit not linked in. [Set_While_To]");
    EXPECT_FALSE(IsFilterOn());
    RegisterParserHooks(installed);
}

TEST_F(TableTest, FilterCallbackIsReplacedAndRemoved)
{
    ASSERT_TRUE(USE(WriteNamedTable("AB")));
    // Only record 2 passes, so GoTop lands on 2, not 1.
    SetFilterCallback([] { return GetFieldNumber(2) == 2; });
    EXPECT_EQ(RecNo(), 1);                         // the filter counts from the next positioning
    GoTop();
    EXPECT_EQ(RecNo(), 2);
    SetFilterCallback(nullptr);
    EXPECT_FALSE(IsFilterOn());
    GoTop();
    EXPECT_EQ(RecNo(), 1);
}
