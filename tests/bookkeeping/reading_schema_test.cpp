// The reading table's schema and the joining of change markers.

#include <gtest/gtest.h>

#include "bookkeeping/core/change_markers.h"
#include "bookkeeping/core/reading_schema.h"

TEST(ReadingSchema, SeventeenFieldsInFileOrder)
{
    const auto defs = bookkeeping::ReadingFieldDefs();
    ASSERT_EQ(defs.size(), 17u);
    // Starts at 1 for the deletion-flag byte that begins every dBASE record, so the field lengths
    // plus it give the stored record length of 151.
    int recordLength = 1;
    for (const auto& d : defs)
        recordLength += d.length;
    EXPECT_EQ(recordLength, 151);
    EXPECT_EQ(defs.front().name, "monat");
    EXPECT_EQ(defs[9].name, "datum");
    EXPECT_EQ(defs[9].type, 'D');
    EXPECT_EQ(defs[10].name, "preiskwh");
    EXPECT_EQ(defs[10].length, 7);
    EXPECT_EQ(defs[10].decimals, 4);
    EXPECT_EQ(defs.back().name, "ablesenr");
    EXPECT_EQ(defs.back().length, 4);
}

TEST(ChangeMarkers, JoiningRule)
{
    struct Case {
        const char* old;
        const char* marker;
        const char* result;
    };
    // Empty or blank old text gives the marker alone, and trailing blanks are dropped before
    // joining with a dash. Old text that already ends in the same marker comes back unchanged,
    // padding included. The last case shows a long result cut off right after the joining dash.
    const Case cases[] = {
        {"", "GP", "GP"},
        {"                    ", "Ab", "Ab"},
        {"Ab                  ", "GP", "Ab-GP"},
        {"Ab-GP               ", "GP", "Ab-GP               "},
        {"GP-kWh-Ab", "MWSt", "GP-kWh-Ab-MWSt"},
        {"GP", "m³", "GP-m³"},
        {"GP-m³-Ab-MWSt-GP-Ab", "kWh", "GP-m³-Ab-MWSt-GP-Ab-"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(bookkeeping::JoinChangeMarker(c.old, c.marker), c.result) << c.old << " + " << c.marker;
}
