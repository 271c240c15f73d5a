/*
 * Checks the work areas: the range of Select and Select(0) for the first free area, the error an
 * operation gives on an area with no table, the options USE accepts (ALIAS, EXCLUSIVE, a caller's
 * buffer, a blank command), and the layout and metadata of the typed field buffer of a 17-field
 * table. Results are read through CurrentArea, CurrentAreaNumber, FieldAddress and the last error
 * code and context.
 */
#include <cstring>

#include "table_test_support.h"
#include "xbase/base/real48.h"

using namespace xbase;

namespace {

// The meter reading table of the program: 17 fields, record length 151.
const std::vector<testsupport::ImageField>& ReadingFields()
{
    // The widths add up to 150; the deletion flag makes 151.
    static const std::vector<testsupport::ImageField> fields{
        {"MONAT", 'C', 9, 0},       {"ZAEHLALT", 'N', 8, 0},   {"ZAEHLNEU", 'N', 8, 0},
        {"VERBRAUCHM", 'N', 10, 0}, {"VERBRAUCHG", 'N', 10, 0}, {"BETRAGM", 'N', 12, 2},
        {"BETRAGG", 'N', 12, 2},    {"BEZAHLT", 'N', 12, 2},   {"WTAG", 'C', 11, 0},
        {"DATUM", 'D', 8, 0},       {"PREISKWH", 'N', 7, 4},   {"GRUNDPREIS", 'N', 7, 2},
        {"WAEHRUNG", 'C', 3, 0},    {"MWST", 'N', 2, 0},       {"ABSCHLAG", 'N', 7, 2},
        {"GEAENDERT", 'C', 20, 0},  {"ABLESENR", 'N', 4, 0}};
    return fields;
}

} // namespace

TEST_F(TableTest, SelectAcceptsOneToThirtyThree)
{
    // Select(34) fails with 220 and Select(-1) fails too, both leaving area 33 current.
    EXPECT_TRUE(Select(33));
    EXPECT_EQ(CurrentAreaNumber(), 33);
    EXPECT_FALSE(Select(34));
    EXPECT_EQ(LastErrorCode(), 220);
    EXPECT_EQ(LastErrorContext(), "Ungültiger Arbeitsbereich = [Select(34)]");
    EXPECT_FALSE(Select(-1));
    EXPECT_EQ(CurrentAreaNumber(), 33);
}

TEST_F(TableTest, SelectZeroFindsTheFirstEmptyAreaUntilAllAreTaken)
{
    const std::string path = WriteNamedTable("A");
    for (int n = 1; n <= kWorkAreaCount; ++n) {
        ASSERT_TRUE(Select(0));
        ASSERT_EQ(CurrentAreaNumber(), n);
        // Each area needs its own alias, since the same file opened again under its default alias
        // is refused.
        ASSERT_TRUE(USE(path + " ALIAS T" + std::to_string(n))) << LastErrorContext();
    }
    ClearLastError();
    EXPECT_FALSE(Select(0));
    EXPECT_EQ(LastErrorCode(), 220);
    EXPECT_EQ(LastErrorContext(), "Kein Arbeitsbereich frei [Select(0)]");
    // Closing area 5 frees it, so Select(0) from area 1 returns 5, the lowest empty area.
    Select(5);
    CloseArea();
    Select(1);
    ASSERT_TRUE(Select(0));
    EXPECT_EQ(CurrentAreaNumber(), 5);
}

TEST_F(TableTest, OperationsOnAnEmptyAreaReport215WithTheirName)
{
    Select(4);
    // Each operation puts its own name and the area number into the context; RecCount returns 0 on
    // failure.
    EXPECT_FALSE(GoTop());
    EXPECT_EQ(LastErrorCode(), 215);
    EXPECT_EQ(LastErrorContext(), "Keine Datenbank (bzw.kein Arbeitsbereich) geöffnet. [GoTop]  WorkArea = 4");
    EXPECT_EQ(RecCount(), 0);
    EXPECT_EQ(LastErrorContext(), "Keine Datenbank (bzw.kein Arbeitsbereich) geöffnet. [RecCount]  WorkArea = 4");
    EXPECT_FALSE(Replace());
    EXPECT_EQ(LastErrorContext(), "Keine Datenbank (bzw.kein Arbeitsbereich) geöffnet. [Replace]  WorkArea = 4");
}

TEST_F(TableTest, UseTakesAliasAndExclusiveOptions)
{
    const std::string path = WriteNamedTable("AB");
    // The alias is stored upper case and found regardless of case; with no ALIAS the file name
    // without its extension is used, and the area is shared unless EXCLUSIVE is given.
    ASSERT_TRUE(USE(path + " EXCLUSIVE ALIAS meters"));
    EXPECT_EQ(CurrentArea().alias, "METERS");
    EXPECT_TRUE(CurrentArea().exclusive);
    EXPECT_EQ(FindAreaByAlias("Meters"), 1);
    Select(2);
    ASSERT_TRUE(USE(WriteNamedTable("C", "other.dbf")));
    EXPECT_EQ(CurrentArea().alias, "OTHER");
    EXPECT_FALSE(CurrentArea().exclusive);
}

TEST_F(TableTest, UseRefusesAliasesAlreadyInUse)
{
    const std::string path = WriteNamedTable("AB");
    ASSERT_TRUE(USE(path));
    Select(2);
    // Opening the same file again fails with 214, and an alias already in use, compared upper
    // case, fails with 220; either way area 2 stays closed.
    EXPECT_FALSE(USE(path + " ALIAS SECOND"));
    EXPECT_EQ(LastErrorCode(), 214);
    EXPECT_EQ(LastErrorContext(), "Datei: NAMED bereits benutzt. [" + path + " ALIAS SECOND]");
    EXPECT_FALSE(CurrentArea().isOpen());
    EXPECT_FALSE(USE(WriteNamedTable("C", "other.dbf") + " ALIAS named"));
    EXPECT_EQ(LastErrorCode(), 220);
    EXPECT_EQ(LastErrorContext(), "Alias-Name \"NAMED\" bereits benutzt. [USE]");
    EXPECT_FALSE(CurrentArea().isOpen());
}

TEST_F(TableTest, UseChecksTheCallersBuffer)
{
    const std::string path = WriteNamedTable("AB");
    // USE fails with 220 for size 0 and with 266 for 12 against the field buffer size of 11; with
    // the exact size the caller's array becomes the field buffer, byte 1 holding the length 5 of
    // NAME and byte 2 its first letter.
    std::uint8_t buffer[11] = {};                 // flag, NAME 1 + 5, NUM 4
    EXPECT_FALSE(USE(path, buffer, 0));
    EXPECT_EQ(LastErrorCode(), 220);
    EXPECT_EQ(LastErrorContext(), "Puffer ist NIL oder Größe ist Null beim Öffnen von " + path + " [USE]");
    EXPECT_FALSE(USE(path, buffer, 12));
    EXPECT_EQ(LastErrorCode(), 266);
    EXPECT_EQ(LastErrorContext(),
              "Ungleiche Puffer- und Datensatzgröße der Datenbank:  [USE()] Record Size=11, Buffer Size=12");
    EXPECT_FALSE(CurrentArea().isOpen());
    ASSERT_TRUE(USE(path, buffer, sizeof buffer));
    EXPECT_EQ(FieldAddress(0), buffer);
    EXPECT_EQ(buffer[1], 5);
    EXPECT_EQ(buffer[2], 'A');
}

TEST_F(TableTest, EmptyUseCommandOnlyClosesTheArea)
{
    ASSERT_TRUE(USE(WriteNamedTable("AB")));
    // A blank command closes the area and still returns true.
    EXPECT_TRUE(USE("   "));
    EXPECT_FALSE(CurrentArea().isOpen());
}

TEST_F(TableTest, ReadingTableFieldBufferHasTheDocumentedLayout)
{
    // The field buffer takes 119 bytes for a 151-byte record: a flag byte first, C and D fields
    // with a length byte, N fields without decimals as 4-byte integers, with decimals as 6-byte
    // reals.
    ASSERT_TRUE(USE(WriteTable("strom.dbf", ReadingFields(), {})));
    EXPECT_EQ(RecSize(), 151);
    EXPECT_EQ(CurrentArea().fieldBufferSize, 119u);
    EXPECT_EQ(FieldBufferSize(CurrentArea().table.fields), 119u);
    EXPECT_EQ(FieldAddress(0), CurrentArea().buffer());
    EXPECT_EQ(FieldAddress(1) - FieldAddress(0), 1);
    EXPECT_EQ(FieldAddress(2) - FieldAddress(1), 10);          // C9: length byte + 9
    EXPECT_EQ(FieldAddress(6) - FieldAddress(5), 4);           // N10 without decimals
    EXPECT_EQ(FieldAddress(7) - FieldAddress(6), 6);           // N12.2: the 6-byte real
    EXPECT_EQ(FieldAddress(11) - FieldAddress(10), 11);        // D: length byte + 10
    EXPECT_EQ(FieldAddress(17) - FieldAddress(16), 21);
    // ABLESENR, N4 without decimals, takes the final 4 bytes.
    EXPECT_EQ(FieldAddress(0) + 119 - FieldAddress(17), 4);

    ClearRecord();
    SetFieldNumber(6, 234.5);
    SetFieldNumber(2, 1234);
    // The buffer holds raw forms: a six-byte real for BETRAGM and a native int32 for ZAEHLALT.
    EXPECT_EQ(Real48ToDouble(FieldAddress(6)), 234.5);
    std::int32_t count = 0;
    std::memcpy(&count, FieldAddress(2), sizeof count);
    EXPECT_EQ(count, 1234);
    EXPECT_EQ(GetFieldText(10), "  .  .    ");
}

TEST_F(TableTest, FieldMetadataAndFieldNumbers)
{
    ASSERT_TRUE(USE(WriteTable("strom.dbf", ReadingFields(), {})));
    EXPECT_EQ(FieldCount(), 17);
    EXPECT_EQ(Field(6), "BETRAGM");
    EXPECT_EQ(FieldType(10), 'D');
    EXPECT_EQ(FieldLen(11), 7);
    EXPECT_EQ(FieldDec(11), 4);
    // FieldNo trims blanks and ignores case but needs the whole name, so betrag gives 0.
    EXPECT_EQ(FieldNo("  betragm "), 6);
    EXPECT_EQ(FieldNo("AbleseNr"), 17);
    EXPECT_EQ(FieldNo("betrag"), 0);
    // Fields 18 and 0 are out of range and report 220 with the call in the context, though
    // FieldAddress(0) is the flag byte.
    EXPECT_EQ(FieldLen(18), 0);
    EXPECT_EQ(LastErrorCode(), 220);
    EXPECT_EQ(LastErrorContext(), "Ungültige Feldnr. [FieldLen(18)]");
    EXPECT_EQ(FieldAddress(0) != nullptr, true);
    EXPECT_EQ(SField(0), "");
    EXPECT_EQ(LastErrorContext(), "Ungültige Feldnr. [SField(0)]");
}
