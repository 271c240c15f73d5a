/*
 * Runs the NDX module through a work area over a table with NAME, NUM and DATUM fields. It covers
 * building with Index_On and MakeIndex, walking and searching in key order, UNIQUE, code page 850
 * umlaut keys and the anchor's trailer. Long runs of appends, replaces and packs are checked with
 * CheckIndex, along with error codes and messages, damaged files that must be refused, and keys
 * that cannot be computed. Each test starts from an empty table that SetUp creates in a fresh
 * temporary directory and opens exclusively.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <random>

#include "support/engine_state_guard.h"
#include "support/temp_dir.h"
#include "ndx_test_support.h"
#include "xbase/dbf/dbf.h"
#include "xbase/base/errors.h"
#include "xbase/expr/expr.h"
#include "xbase/ndx/ndx.h"
#include "xbase/ndx/check.h"
#include "xbase/table/table.h"

using namespace xbase;

namespace {

class NdxTable : public testsupport::EngineTest {
protected:
    // The expression parser and the NDX module are installed before any index expression is used.
    void SetUp() override
    {
        InstallParser();
        InstallNdx();
        table = dir.file("zaehler.dbf");
        index = dir.file("zaehler.ndx");
        TableDescriptor created;
        ASSERT_TRUE(CreateDbf(created, table, {{"NAME", 'C', 8, 0}, {"NUM", 'N', 5, 0}, {"DATUM", 'D', 8, 0}}));
        CloseDbf(created);
        ASSERT_TRUE(USE(table + " EXCLUSIVE"));
    }
    // ClearRecord comes first so that fields not set here, such as DATUM, do not carry over from
    // the previous record. An ASSERT inside this void helper only returns from the helper, not
    // from the test.
    static void AddRecord(const std::string& name, double num)
    {
        ClearRecord();
        SetFieldText(1, name);
        SetFieldNumber(2, num);
        ASSERT_TRUE(Append());
    }
    // Walks from GoTop to EOF with SKIP(1), so the list follows the controlling index when one is
    // set; the record pointer is left at EOF.
    static std::vector<int> NumbersInOrder()
    {
        std::vector<int> out;
        for (GoTop(); !dEOF(); SKIP(1))
            out.push_back(static_cast<int>(GetFieldNumber(2)));
        return out;
    }
    // Strips the blanks that pad the 8-byte character field; for an all-blank field
    // find_last_not_of returns npos, npos + 1 wraps to 0, and the result is empty.
    static std::string Name()
    {
        const std::string t = GetFieldText(1);
        return t.substr(0, t.find_last_not_of(' ') + 1);
    }

    testsupport::TempDir dir;
    std::string table;
    std::string index;
};

} // namespace

TEST_F(NdxTable, BuiltIndexGivesKeyOrderBothWaysAndPassesTheCheck)
{
    std::vector<int> values;
    // 37 and 300 share no factor, so (i * 37) % 300 visits each of 0..299 exactly once (i=1 gives
    // 37, i=9 gives 33): every key is distinct and the sorted list is 0..299.
    for (int i = 0; i < 300; ++i)
        values.push_back((i * 37) % 300);
    for (int v : values)
        AddRecord("x", v);
    ASSERT_TRUE(Index_On("NUM", index));
    // Index_On leaves the new index as the controlling order 1.
    EXPECT_EQ(CurrentOrder(), 1);
    std::vector<int> sorted = values;
    std::sort(sorted.begin(), sorted.end());
    EXPECT_EQ(NumbersInOrder(), sorted);
    std::vector<int> backwards;
    for (GoBottom(); !dBOF(); SKIP(-1))
        backwards.push_back(static_cast<int>(GetFieldNumber(2)));
    // The backward walk collects keys from the largest down, so it is reversed before it is
    // compared with the ascending list.
    std::reverse(backwards.begin(), backwards.end());
    EXPECT_EQ(backwards, sorted);
    // CheckIndex returns one text per problem, so an empty list means it found nothing wrong.
    EXPECT_TRUE(CheckIndex(index).empty());
    EXPECT_EQ(LastErrorCode(), 0);
}

TEST_F(NdxTable, FindMatchesAPrefixFindExactTheWholeKey)
{
    for (const char* name : {"abcd", "abzz", "b"})
        AddRecord(name, 1);
    ASSERT_TRUE(Set_Filter_To(""));
    ASSERT_TRUE(Index_On("NAME", index));
    // Find matches the search text against the start of the key without regard to case, so "Ab"
    // stops on abcd, the first key beginning with ab.
    EXPECT_TRUE(Find("Ab"));
    EXPECT_TRUE(Found());
    EXPECT_EQ(Name(), "abcd");
    // FindExact needs the whole key to match; the miss clears Found and leaves the area at EOF,
    // where RecNo is RecCount() + 1.
    EXPECT_FALSE(FindExact("Ab"));
    EXPECT_FALSE(Found());
    EXPECT_TRUE(dEOF());
    EXPECT_EQ(RecNo(), RecCount() + 1);
    // Case is still ignored by FindExact: ABZZ finds abzz.
    EXPECT_TRUE(FindExact("ABZZ"));
    EXPECT_EQ(Name(), "abzz");
}

TEST_F(NdxTable, FindOnANumericIndexFindsOnlyTheEqualKey)
{
    for (int v : {15, 10, 12, 12})
        AddRecord("n", v);
    ASSERT_TRUE(Index_On("NUM", index));
    // With keys 15, 10, 12, 12, the two 12s are records 3 and 4, and Find returns the first of
    // them in record order.
    EXPECT_TRUE(Find("12"));
    EXPECT_EQ(RecNo(), 3);   // the first of the equal keys, in record order
    // On a numeric index there is no prefix match: 13 misses and sets EOF, and SKIP(-1) from there
    // reaches the largest key, 15.
    EXPECT_FALSE(Find("13"));
    EXPECT_TRUE(dEOF());
    // Skipping backwards from EOF reaches the last key.
    SKIP(-1);
    EXPECT_EQ(GetFieldNumber(2), 15);
}

TEST_F(NdxTable, UniqueKeepsTheFirstOfEqualKeys)
{
    for (int v : {5, 5, 7})
        AddRecord("u", v);
    // With UNIQUE only record 1 of the two records keyed 5 enters the index, so the key walk sees
    // 5 and 7 while the table still holds three records.
    ASSERT_TRUE(Index_On("NUM UNIQUE", index));
    EXPECT_EQ(NumbersInOrder(), (std::vector<int>{5, 7}));
    IndexInformation info;
    ASSERT_TRUE(IndexInfo(index, info));
    EXPECT_TRUE(info.unique);
    EXPECT_TRUE(CheckIndex(index).empty());
}

TEST_F(NdxTable, UmlautKeysSortWithTheirSpelledOutForms)
{
    AddRecord("Meyer", 1);
    // The key folds the code page 850 Ü to ue, so MÜLLER and Mueller get the same key. Equal keys
    // stand in record order, so record 2 comes before record 3 and FindExact("mueller") stops on
    // record 2.
    AddRecord("M\x9A" "LLER", 2);   // MÜLLER in code page 850
    AddRecord("Mueller", 3);
    AddRecord("Muff", 4);
    ASSERT_TRUE(Index_On("NAME", index));
    EXPECT_EQ(NumbersInOrder(), (std::vector<int>{1, 2, 3, 4}));
    EXPECT_TRUE(FindExact("mueller"));
    EXPECT_EQ(RecNo(), 2);
}

TEST_F(NdxTable, IndexInfoReadsTheTrailerOnlyWhenItsComplementMatches)
{
    AddRecord("a", 1);
    AddRecord("b", 2);
    ASSERT_TRUE(MakeIndex(index, "NAME"));
    IndexInformation info;
    ASSERT_TRUE(IndexInfo(index, info));
    EXPECT_EQ(info.expression, "NAME");
    EXPECT_EQ(info.keyLength, 8);
    EXPECT_EQ(info.keyType, 'C');
    EXPECT_EQ(info.recordCount, 2);
    EXPECT_EQ(info.tableName, "zaehler.dbf");
    auto bytes = testsupport::ReadBytes(index);
    // Flipping bit 0x10 of byte 490 breaks the match between the trailer and its complement.
    // IndexInfo still succeeds but reports recordCount -1 and an empty tableName, while the
    // expression and key fields keep the values read before.
    bytes[490] ^= 0x10;
    testsupport::WriteBytes(index, bytes);
    ASSERT_TRUE(IndexInfo(index, info));
    EXPECT_EQ(info.recordCount, -1);
    EXPECT_EQ(info.tableName, "");
}

TEST_F(NdxTable, AppendsReplacesAndPackKeepTheIndexTrue)
{
    std::mt19937 random(99);
    for (int i = 0; i < 40; ++i)
        AddRecord("r", static_cast<double>(random() % 500));
    ASSERT_TRUE(Index_On("NUM", index));
    // Each of the 3000 steps either appends a record or replaces the number of a random record,
    // with keys drawn from 0..499 so duplicates are common. The error is checked after every step
    // so a failure names its step.
    for (int step = 0; step < 3000; ++step) {
        if (random() % 2 == 0) {
            AddRecord("a", static_cast<double>(random() % 500));
        } else {
            ASSERT_TRUE(GO(static_cast<std::int32_t>(1 + random() % static_cast<unsigned>(RecCount()))));
            SetFieldNumber(2, static_cast<double>(random() % 500));
            ASSERT_TRUE(Replace());
        }
        ASSERT_EQ(LastErrorCode(), 0) << step << " " << LastErrorContext();
    }
    EXPECT_EQ(CheckIndex(index), std::vector<std::string>{});
    const std::vector<int> before = NumbersInOrder();
    EXPECT_TRUE(std::is_sorted(before.begin(), before.end()));
    EXPECT_EQ(before.size(), static_cast<std::size_t>(RecCount()));

    // Deletes records 1, 4, 7 and so on; after Pack the index must still pass the check, and the
    // key walk must cover exactly the remaining RecCount records.
    for (std::int32_t n = 1; n <= RecCount(); n += 3) {
        GO(n);
        DeleteRec();
    }
    ASSERT_TRUE(Pack());
    EXPECT_EQ(CheckIndex(index), std::vector<std::string>{});
    EXPECT_EQ(NumbersInOrder().size(), static_cast<std::size_t>(RecCount()));
}

TEST_F(NdxTable, ArgumentAndStateErrorsCarryTheirMessages)
{
    AddRecord("a", 1);
    struct Case {
        std::function<bool()> call;
        ErrorCode code;
        const char* text;
    };
    const Case cases[] = {
        {[] { return MakeIndex("", "NAME"); }, 220, "Index-Dateiname nicht angegeben [MakeIndex()]"},
        {[this] { return MakeIndex(index, ""); }, 254, "Weder Ausdruck noch KeyMaker sind definiert"},
        {[this] { return MakeIndex(index, std::string(101, 'N')); }, 300, "Index-Ausdruck länger als 100 Bytes"},
        {[this] { return SetIndexTo(index, 17); }, 220,
         "Parameter Index-Ordnung außerhalb des zulässigen Bereichs [SetIndexTo(<>,17)]"},
        {[] { return Find("a"); }, 220, "Find() mit Index-Ordnung 0 (natürliche Ordnung) nicht erlaubt [Find]"},
        {[this] { return SetIndexTo(dir.file("fehlt.ndx")); }, 2, "fehlt.ndx"},
    };
    // Each case clears the last error first so the code and context checked belong to that call
    // alone; the context only has to contain the expected text.
    for (const Case& c : cases) {
        ClearLastError();
        EXPECT_FALSE(c.call()) << c.text;
        EXPECT_EQ(LastErrorCode(), c.code) << c.text;
        EXPECT_NE(LastErrorContext().find(c.text), std::string::npos) << LastErrorContext();
    }
    ASSERT_TRUE(Index_On("NAME", index));
    ClearLastError();
    // The index is already open as order 1 after Index_On, so opening the same file again as order
    // 2 is refused with 214.
    EXPECT_FALSE(SetIndexTo(index, 2));
    EXPECT_EQ(LastErrorCode(), 214);
    EXPECT_NE(LastErrorContext().find("Index-Datei bereits geöffnet: "), std::string::npos);
}

TEST_F(NdxTable, ADamagedIndexFailsToOpenWithError222)
{
    for (int i = 0; i < 100; ++i)
        AddRecord("d", i);
    ASSERT_TRUE(MakeIndex(index, "NUM"));
    const auto sound = testsupport::ReadBytes(index);
    // Key count 99 in block 2 exceeds the 31 keys a node of 8-byte keys holds. The cycle case sets
    // the low two bytes of block 4's first child number to 4, pointing back at block 4 itself. The
    // other cases cut the file to three blocks, change the entry size at offset 18, and change
    // byte 24, labelled expression.
    const std::vector<std::pair<const char*, std::function<void(std::vector<unsigned char>&)>>> damages = {
        {"key count", [](auto& b) { b[2 * 512] = 99; }},
        {"cycle", [](auto& b) { b[4 * 512 + 4] = 4; b[4 * 512 + 5] = 0; }},
        {"cut short", [](auto& b) { b.resize(3 * 512); }},
        {"entry size", [](auto& b) { b[18] = 24; }},
        {"expression", [](auto& b) { b[24] = 'X'; }},
    };
    for (const auto& [what, damage] : damages) {
        // Each damage starts from a copy of the sound bytes, so exactly one fault is present in
        // each file.
        auto bytes = sound;
        damage(bytes);
        testsupport::WriteBytes(index, bytes);
        ClearLastError();
        EXPECT_FALSE(SetIndexTo(index)) << what;
        EXPECT_EQ(LastErrorCode(), 222) << what << ": " << LastErrorContext();
        // A refused open leaves the area in natural order 0.
        EXPECT_EQ(CurrentOrder(), 0);
    }
}

// A leaf whose keys all moved away keeps its place in the tree; keys that belong there
// later must go into it, not in front of the next leaf's keys.
TEST_F(NdxTable, KeysReturningToAnEmptiedLeafStayInOrder)
{
    // Records 1..31 are moved to keys 201..231, which drains the low keys. The new keys 20, 25,
    // 10, 31 and 1 then lie below every remaining key (32 and up), so the walk must start at 1.
    for (int i = 1; i <= 62; ++i)
        AddRecord("r", i);
    ASSERT_TRUE(Index_On("NUM", index));
    for (std::int32_t n = 1; n <= 31; ++n) {
        ASSERT_TRUE(GO(n));
        SetFieldNumber(2, 200 + n);
        ASSERT_TRUE(Replace());
    }
    for (int key : {20, 25, 10, 31, 1})
        AddRecord("z", key);
    EXPECT_EQ(CheckIndex(index), std::vector<std::string>{});
    const std::vector<int> order = NumbersInOrder();
    EXPECT_TRUE(std::is_sorted(order.begin(), order.end()));
    EXPECT_EQ(order.front(), 1);
}

// Many readings a day whose numbers change again and again drain and refill leaves at
// every level; the index must stay exact throughout.
TEST_F(NdxTable, LongChurnOfNearbyKeysKeepsEveryInteriorKeyExact)
{
    constexpr int kRecords = 1000;
    for (int i = 0; i < kRecords; ++i)
        AddRecord("r", (i / 3) * 10);
    ASSERT_TRUE(Index_On("NUM", index));
    std::mt19937 random(7);
    for (int step = 1; step <= 60000; ++step) {
        const auto n = static_cast<std::int32_t>(1 + random() % kRecords);
        ASSERT_TRUE(GO(n));
        SetFieldNumber(2, ((n - 1) / 3) * 10 + static_cast<double>(random() % 3));
        ASSERT_TRUE(Replace()) << step << " " << LastErrorContext();
        // A full check every 5000 steps narrows a fault to a span of steps without checking after
        // every replace.
        if (step % 5000 == 0) {
            ASSERT_EQ(CheckIndex(index), std::vector<std::string>{}) << "after step " << step;
        }
    }
    const std::vector<int> order = NumbersInOrder();
    EXPECT_TRUE(std::is_sorted(order.begin(), order.end()));
    EXPECT_EQ(order.size(), static_cast<std::size_t>(kRecords));
}

// A key that cannot be computed (a division by zero, a NaN) refuses the append or replace
// before the record reaches the file, so that table and index still agree and a retry
// does not duplicate the record.
TEST_F(NdxTable, RecordWhoseKeyCannotBeComputedIsNeverWritten)
{
    AddRecord("eins", 4);
    const struct {
        const char* expression;
        ErrorCode code;
    } cases[] = {{"100/NUM", errc::kDivisionByZero}, {"(NUM/ABS(NUM))^0.5", errc::kInvalidParameter}};
    for (const auto& c : cases) {
        ASSERT_TRUE(Index_On(c.expression, index)) << c.expression;
        // The table bytes are captured after Index_On, so the comparison below shows that neither
        // the failed Append nor the failed Replace wrote anything.
        const auto before = testsupport::ReadBytes(table);
        ClearRecord();
        SetFieldText(1, "null");
        // The first character of the expression picks the failing value: 0 for the division and -1
        // for the root.
        SetFieldNumber(2, c.expression[0] == '1' ? 0 : -1);
        EXPECT_FALSE(Append()) << c.expression;
        EXPECT_EQ(LastErrorCode(), c.code) << c.expression;
        ASSERT_TRUE(GoTop());
        SetFieldNumber(2, c.expression[0] == '1' ? 0 : -1);
        EXPECT_FALSE(Replace()) << c.expression;
        EXPECT_EQ(testsupport::ReadBytes(table), before) << c.expression;
        EXPECT_EQ(RecCount(), 1);
        EXPECT_TRUE(CheckIndex(index).empty()) << c.expression;
        ClearLastError();
        // The indexes are closed so that the next case's Index_On on the same file starts with
        // nothing open.
        CloseIndexes();
    }
}

namespace {

// Builds a double from raw bits so that a NaN with a chosen sign bit can be encoded as a key.
std::string NaNKey(std::uint64_t bits)
{
    double value = 0;
    std::memcpy(&value, &bits, sizeof value);
    return EncodeNumberKey(value);
}

} // namespace

// Another program's index may hold NaN keys, the root of a negative number. Standing before
// every number they leave the index sound apart from themselves: a search for a number finds
// that number's record and never a NaN one, and the check names each NaN entry and why its
// record has no key. Standing after the numbers they break the order, and the index is refused.
TEST_F(NdxTable, NaNKeysOfAForeignIndexAreNeverFoundAndCheckNamesThem)
{
    const char* const expression = "(NUM/ABS(NUM))^0.5";
    std::vector<ndxtest::KeyEntry> nanEntries;
    std::vector<ndxtest::KeyEntry> oneEntries;
    for (std::uint32_t n = 1; n <= 90; ++n) {
        // Records with n % 3 == 1 get -4n, a negative number the expression cannot compute, and
        // their entries are later given a NaN key. The others get key 1, the expression's value
        // for any positive NUM.
        const bool negative = n % 3 == 1;
        AddRecord("n", negative ? -4.0 * n : 1.0 * n);
        (negative ? nanEntries : oneEntries).push_back({EncodeNumberKey(negative ? 0 : 1), n});
    }
    const struct {
        const char* placement;
        std::uint64_t nanBits;
        bool nanFirst;
    } cases[] = {
        {"negative NaN first", 0xFFF8000000000000u, true},
        {"positive NaN first", 0x7FF8000000000000u, true},
        {"NaN after the numbers", 0xFFF8000000000000u, false},
    };
    for (const auto& c : cases) {
        std::vector<ndxtest::KeyEntry> entries;
        // nanFirst puts all NaN entries ahead of the key-1 entries, otherwise behind them; the
        // writer stores them in exactly that order.
        for (auto part : c.nanFirst ? std::vector{&nanEntries, &oneEntries} : std::vector{&oneEntries, &nanEntries})
            for (ndxtest::KeyEntry entry : *part) {
                if (part == &nanEntries)
                    entry.key = NaNKey(c.nanBits);
                entries.push_back(entry);
            }
        NdxAnchor anchor = ndxtest::NumericAnchor();
        anchor.expression = expression;
        anchor.tableName = "ZAEHLER.DBF";
        ndxtest::WriteIndexOfEntries(index, anchor, entries, RecCount());
        ClearLastError();
        // NaNs placed after the numbers break the key order, so opening fails with kDamagedIndex
        // and the case ends there.
        if (!c.nanFirst) {
            EXPECT_FALSE(SetIndexTo(index)) << c.placement;
            EXPECT_EQ(LastErrorCode(), errc::kDamagedIndex) << c.placement;
            continue;
        }
        ASSERT_TRUE(SetIndexTo(index)) << c.placement << ": " << LastErrorContext();
        // Record 2 is the first record with key 1. No other number, not even 0, may stop on a NaN
        // entry.
        EXPECT_TRUE(Find("1")) << c.placement;
        EXPECT_EQ(RecNo(), 2) << c.placement;
        for (const char* number : {"0", "2", "-1", "0.5"})
            EXPECT_FALSE(Find(number)) << c.placement << " " << number << " found record " << RecNo();
        SetIndexTo("");
        const std::vector<std::string> problems = CheckIndex(index);
        // The problems come in two groups: first one text per NaN entry, then one text per record
        // whose key cannot be computed, both in record order.
        ASSERT_EQ(problems.size(), 2 * 20u) << c.placement;
        for (std::size_t i = 0; i < 20; ++i) {
            const std::string recNo = std::to_string(3 * i + 1);
            EXPECT_NE(problems[i].find("Datensatz " + recNo + " hat keine Zahl als Schlüssel (NaN)"), std::string::npos)
                << problems[i];
            EXPECT_NE(problems[20 + i].find("Datensatz " + recNo + " lässt sich nicht berechnen"), std::string::npos)
                << problems[20 + i];
        }
        EXPECT_EQ(LastErrorCode(), 0) << LastErrorContext();
    }
}

// A live record whose key cannot be computed (put there while the index was closed) stops
// Pack before anything is written: table and index keep every byte, and the area stays
// on its record. Once the record is sound the same Pack goes through.
TEST_F(NdxTable, PackStopsBeforeWritingWhenALiveRecordHasNoKey)
{
    const struct {
        const char* expression;
        double unusable;
        ErrorCode code;
    } cases[] = {{"100/NUM", 0, errc::kDivisionByZero}, {"(NUM/ABS(NUM))^0.5", -1, errc::kInvalidParameter}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.expression);
        for (const double num : {1, 2, 3, 4})
            AddRecord("n", num);
        ASSERT_TRUE(Index_On(c.expression, index));
        CloseIndexes();
        // The unusable value is written while the indexes are closed, so the index still holds
        // record 3's old key. Deleting record 2 gives Pack a record to remove.
        ASSERT_TRUE(GO(3));
        SetFieldNumber(2, c.unusable);
        ASSERT_TRUE(Replace());
        ASSERT_TRUE(GO(2));
        ASSERT_TRUE(DeleteRec());
        ASSERT_TRUE(SetIndexTo(index));
        ASSERT_TRUE(GO(4));
        ASSERT_TRUE(Commit());
        const auto tableBefore = testsupport::ReadBytes(table);
        const auto indexBefore = testsupport::ReadBytes(index);
        // Pack must fail on record 3 before writing anything, leaving the bytes, RecCount 4, the
        // position on record 4 and no .packing file next to the table.
        EXPECT_FALSE(Pack());
        EXPECT_EQ(LastErrorCode(), c.code);
        EXPECT_EQ(RecNo(), 4);
        EXPECT_EQ(RecCount(), 4);
        EXPECT_EQ(testsupport::ReadBytes(table), tableBefore);
        EXPECT_EQ(testsupport::ReadBytes(index), indexBefore);
        EXPECT_FALSE(FileExists(table + ".packing"));

        CloseIndexes();
        ASSERT_TRUE(GO(3));
        // With the indexes closed again record 3 gets 5, which both expressions can compute; Pack
        // then removes only record 2 and leaves 3 records.
        SetFieldNumber(2, 5);
        ASSERT_TRUE(Replace());
        ASSERT_TRUE(SetIndexTo(index));
        ClearLastError();
        EXPECT_TRUE(Pack()) << LastErrorContext();
        EXPECT_EQ(RecCount(), 3);
        EXPECT_TRUE(CheckIndex(index).empty());
        CloseIndexes();
        // The area is closed and the table recreated empty so that the next case starts from four
        // fresh records.
        CloseArea();
        TableDescriptor fresh;
        ASSERT_TRUE(CreateDbf(fresh, table, {{"NAME", 'C', 8, 0}, {"NUM", 'N', 5, 0}, {"DATUM", 'D', 8, 0}}));
        CloseDbf(fresh);
        ASSERT_TRUE(USE(table + " EXCLUSIVE"));
    }
}
