// MakeIndex and its relatives: argument checks, reading every record's key, the sort and
// the one-pass tree build into a new file that then replaces the index, and the rebuild of
// open indexes after Pack.

#include <algorithm>
#include <cstring>
#include <new>

#include "xbase/base/errors.h"
#include "xbase/base/os_file.h"
#include "xbase/expr/expr.h"
#include "xbase/ndx/build.h"
#include "xbase/ndx/module.h"
#include "xbase/ndx/new_index_file.h"
#include "xbase/ndx/sort.h"
#include "xbase/table/table.h"

namespace xbase {

namespace {

// Sets type and key length from the expression or the callback; false after a report.
bool PrepareKeyRecipe(NdxIndex& index, std::string_view expression, const KeyMaker& keyMaker, unsigned options,
                      int callbackKeyLength)
{
    index.options = options;
    char type = 'C';
    int length = 0;
    // Callback keys keep type C. Their length is the caller's, or 4 for Soundex. The stored
    // expression is the marker plus the DESCENDING and SOUNDEX words, so the file records how its
    // keys were made.
    if (keyMaker) {
        index.keyMaker = keyMaker;
        index.format.fromCallback = true;
        index.format.descending = (options & kIndexDescending) != 0;
        index.format.soundex = (options & kIndexSoundex) != 0;
        length = index.format.soundex ? 4 : callbackKeyLength;
        index.anchor.expression = std::string(kKeyMakerMarker) + OptionWords(options & (kIndexDescending | kIndexSoundex));
    } else {
        index.expr = AssignExpr(expression);
        if (index.expr == nullptr)
            return false;
        type = ExprType(index.expr);
        if (!IsKeyTypeLetter(type)) {
            ReportError(errc::kInternalError, "Ungültiger Parser-Return-Typ [MakeIndex]");
            return false;
        }
        // A character key is as wide as the expression's result, while numbers and dates take the
        // eight bytes of a double.
        length = type == 'C' ? ExpressionKeyWidth(index.expr) : 8;
        index.anchor.expression = std::string(expression);
    }
    // MakeIndex passes a callback length of 0, so a callback index made through it is refused here
    // unless Soundex has set the length to 4.
    if (length < 1 || length > kMaxKeyLength) {
        ReportError(errc::kInvalidBufferSize, "Schlüssellänge " + std::to_string(length) + " [MakeIndex]");
        return false;
    }
    index.anchor.setKeyShape(type, length);
    index.anchor.unique = (options & kIndexUnique) != 0;
    index.format.typeLetter = type;
    index.format.keyLength = length;
    index.format.soundex = index.format.soundex && keyMaker;
    return true;
}

// Sort work per key: the key, the record number and the sort handle.
std::uint64_t SortWorkPerKey(int keyLength)
{
    // Example: a ten-byte key needs 30 bytes of sort work per record.
    return static_cast<std::uint64_t>(keyLength) + 4 + 16;
}

bool EnoughDiskSpace(const NdxIndex& index, std::int32_t records)
{
    const std::uint64_t free = FreeDiskSpace(index.fileName);
    if (free == 0)
        return true;   // unknown: let the writes tell
    std::uint64_t needed = static_cast<std::uint64_t>(records) * SortWorkPerKey(index.anchor.keyLength);
    std::uint64_t entries = static_cast<std::uint64_t>(records);
    // Adds one block per node on each level until a single node remains. Example: 1000 keys with
    // 30 keys per node give 34, then 2, then 1 nodes, which is 37 blocks on top of 30000 bytes of
    // sort work.
    do {
        const std::uint64_t nodes = entries / index.anchor.keysPerNode + 1;
        needed += nodes * kNdxBlockSize;
        entries = nodes;
    } while (entries > 1);
    // The need is rounded up to whole KBytes and the free space down, so the comparison errs
    // toward refusing.
    const std::uint64_t neededKb = needed / 1024 + 1;
    const std::uint64_t freeKb = free / 1024;
    if (neededKb <= freeKb)
        return true;
    ReportError(errc::kDiskFull, "Verfügbarer Plattenplatz: " + std::to_string(freeKb) + " KBytes;" + "benötigt: " +
                               std::to_string(neededKb) + " KBytes [MakeIndex]");
    return false;
}

// Every record in physical order, deleted and filtered ones included.
bool CollectKeys(int areaNumber, NdxIndex& index, ExternalSorter& sorter)
{
    WorkArea& area = Area(areaNumber);
    const std::int32_t count = area.table.recordCount;
    const std::int32_t current = area.table.recNo;
    std::string key;
    std::string record;
    bool ok = true;
    for (std::int32_t n = 1; ok && n <= count; ++n) {
        ok = GetDbfRecord(area.table, n);
        if (!ok)
            break;
        DecodeRecord(area);
        ok = index.buildKey(key, "MakeIndex");
        if (!ok)
            break;
        // The record number is appended most significant byte first. Equal keys therefore sort by
        // record number in the sorter's byte order, and WriteTree reads the number back in the
        // same order.
        record = OrderedKeyBytes(index.format.typeLetter, key);
        for (int shift = 24; shift >= 0; shift -= 8)
            record += static_cast<char>((static_cast<std::uint32_t>(n) >> shift) & 0xFF);
        ok = sorter.add(reinterpret_cast<const std::uint8_t*>(record.data()));
    }
    // Reading keys moved the table's record buffer. The record that was current before is read
    // back, or the buffer is cleared when there was none.
    if (current >= 1 && current <= count && GetDbfRecord(area.table, current))
        DecodeRecord(area);
    else
        ClearRecord();
    return ok;
}

bool WriteTree(NdxIndex& index, ExternalSorter& sorter)
{
    NdxTreeWriter writer(index.file, index.anchor, index.fileName);
    const int keyLength = index.anchor.keyLength;
    const bool unique = index.anchor.unique;
    std::string previous;
    bool first = true;
    const bool sorted = sorter.finish([&](const std::uint8_t* record) {
        // Only the key bytes are compared, not the record number. Because the records arrive
        // sorted, duplicates are adjacent, and the one with the lowest record number is kept.
        // Returning true skips a record without ending the walk.
        if (unique && !first && std::memcmp(previous.data(), record, previous.size()) == 0)
            return true;
        first = false;
        previous.assign(reinterpret_cast<const char*>(record), static_cast<std::size_t>(keyLength));
        const std::string key = StoredKeyBytes(index.format.typeLetter, record, keyLength);
        const std::uint8_t* r = record + keyLength;
        const std::uint32_t recNo = (std::uint32_t{r[0]} << 24) | (std::uint32_t{r[1]} << 16) |
                                    (std::uint32_t{r[2]} << 8) | r[3];
        return writer.add(reinterpret_cast<const std::uint8_t*>(key.data()), recNo);
    });
    if (!sorted || !writer.finish())
        return false;
    // The writer decides where the root lies and which block is free next. Both reach the anchor,
    // which WriteIndexContents writes after the tree.
    index.anchor.root = writer.root();
    index.anchor.nextFree = writer.nextFree();
    return true;
}

bool CheckMakeArguments(int area, const std::string& fileName, std::string_view expression, const KeyMaker& keyMaker)
{
    if (fileName.empty()) {
        ReportError(errc::kInvalidParameter, "Index-Dateiname nicht angegeben [MakeIndex()]");
        return false;
    }
    if (!Area(area).isOpen()) {
        ReportError(errc::kNoTableOpen, "Datenbank nicht geöffnet beim Indizieren von" + fileName);
        return false;
    }
    if (expression.empty() && !keyMaker) {
        ReportError(errc::kInternalError, "Weder Ausdruck noch KeyMaker sind definiert");
        return false;
    }
    if (expression.size() > kMaxExpressionLength) {
        ReportError(errc::kExpressionTooLong, "Index-Ausdruck länger als 100 Bytes");
        return false;
    }
    return true;
}

// The path of the index file to build, or empty after a report: an index open in some area
// must not be overwritten under its reader.
std::string PathOfNewIndex(int area, const std::string& fileName, std::string_view expression,
                           const KeyMaker& keyMaker)
{
    if (!CheckMakeArguments(area, fileName, expression, keyMaker))
        return {};
    const std::string path = IndexFilePath(fileName);
    // The check is on the resolved path, so "cust" and "cust.ndx" are caught as the same file.
    if (AreaWithIndexFile(path) != 0) {
        ReportError(errc::kAlreadyInUse, "Index-Datei bereits geöffnet: " + path + " [MakeIndex]");
        return {};
    }
    return path;
}

// Builds the keys and the tree into the open file of index, the anchor last.
bool WriteIndexContents(int area, NdxIndex& index)
{
    WorkArea& table = Area(area);
    bool built = false;
    try {
        // The sorter takes fixed records of keyLength + 4 bytes, the key plus the record number
        // CollectKeys appends. Its work files go into the index file's directory.
        ExternalSorter sorter(static_cast<std::size_t>(index.anchor.keyLength) + 4, DirName(index.fileName));
        built = CollectKeys(area, index, sorter) && WriteTree(index, sorter);
    } catch (const std::bad_alloc&) {
        ReportError(errc::kOutOfMemory, "Zusätzliche Bytes Speicher werden benötigt. um Re-Indizierungsstapel zu alloziieren [MakeIndex]");
        return false;
    }
    if (!built)
        return false;
    // These anchor fields are filled only after the tree is complete, so the anchor written last
    // describes a finished tree.
    index.anchor.recordCount = table.table.recordCount;
    index.anchor.tableName = BaseName(table.table.fileName);
    return index.writeAnchor();
}

} // namespace

bool BuildIndexFile(int area, const std::string& path, std::string_view expression, const KeyMaker& keyMaker,
                    unsigned options, int callbackKeyLength)
{
    NdxIndex index;
    index.fileName = path;
    index.area = area;
    if (!PrepareKeyRecipe(index, expression, keyMaker, options, callbackKeyLength))
        return false;
    // Before any new file is made, the build takes hold of an index file that already exists and
    // checks for enough disk space. Either failure ends it.
    RemoveLeftoversOfEndedBuilds(DirName(path));
    OsFile hold;
    if (!HoldExistingIndex(path, hold) || !EnoughDiskSpace(index, Area(area).table.recordCount))
        return false;
    // Showing an error may end the process; the work files go first.
    const bool raising = ErrorRaising();
    bool built = false;
    {
        // Error raising stays off while the new file is built and put in place. This block ends
        // before an error may be raised again.
        const ErrorRaisingOff quiet;
        NewIndexFile newFile(index, path);
        built = newFile.isOpen() && WriteIndexContents(area, index) && newFile.putInPlace();
    }
    // The error recorded while raising was off is reported again, now with raising as the caller
    // had it.
    if (!built && raising) {
        const std::string context = LastErrorContext();
        ReportError(LastErrorCode(), context);
    }
    return built;
}

bool MakeIndex(const std::string& fileName, std::string_view expression, KeyMaker keyMaker, unsigned options)
{
    const int area = CurrentAreaNumber();
    const std::string path = PathOfNewIndex(area, fileName, expression, keyMaker);
    if (path.empty())
        return false;
    // Expression indexes ignore the callback key length, so 0 is passed.
    return BuildIndexFile(area, path, expression, keyMaker, options, 0);
}

bool Index_On(std::string_view expressionAndOptions, const std::string& fileName)
{
    const NameAndOptions parsed = SplitOptions(expressionAndOptions);
    // NOCACHE concerns only the open index, so it is kept out of the build. It is passed as an
    // option word to SetIndexTo, which opens the file as order 1 and makes it controlling.
    const unsigned buildOptions = parsed.options & ~static_cast<unsigned>(kIndexNoCache);
    if (!MakeIndex(fileName, parsed.name, nullptr, buildOptions))
        return false;
    return SetIndexTo(IndexFilePath(fileName) + OptionWords(parsed.options & kIndexNoCache), 1);
}

bool IndexOnCB(KeyMaker keyMaker, const std::string& fileName, unsigned options, int keyLength)
{
    const int area = CurrentAreaNumber();
    const std::string path = PathOfNewIndex(area, fileName, {}, keyMaker);
    if (path.empty())
        return false;
    if (!BuildIndexFile(area, path, {}, keyMaker, options & ~static_cast<unsigned>(kIndexNoCache), keyLength))
        return false;
    // The new file is opened as order 1 with the same callback, and NOCACHE is passed back as an
    // option word.
    return SetIndexToCB(path + OptionWords(options & kIndexNoCache), keyMaker, 1);
}

bool Reindex()
{
    const int area = CurrentAreaNumber();
    if (area < 1 || area > kWorkAreaCount || !Area(area).isOpen()) {
        ReportError(errc::kNoTableOpen, "Keine Datenbank im aktuellen Arbeitsbereich geöffnet [Reindex]");
        return false;
    }
    AreaIndexes& indexes = IndexesOf(area);
    // Reindex fails when the area has no index to rebuild.
    const bool anyOpen = std::any_of(indexes.slots.begin(), indexes.slots.end(), [](const auto& s) { return s != nullptr; });
    if (!anyOpen) {
        ReportError(errc::kIndexNotOpen, "Keine geöffneten Indizes mit " + Area(area).table.fileName + " [Reindex]");
        return false;
    }
    for (int slot = 0; slot < kMaxOrders; ++slot) {
        std::unique_ptr<NdxIndex>& index = indexes.slots[static_cast<std::size_t>(slot)];
        if (!index)
            continue;
        const std::string path = index->fileName;
        // Everything needed to rebuild is copied before the descriptor is freed. A callback index
        // passes no expression.
        const std::string expression = index->keyMaker ? std::string() : index->anchor.expression;
        const KeyMaker keyMaker = index->keyMaker;
        const unsigned options = index->options;
        // Soundex gives 0 because PrepareKeyRecipe sets 4 itself. For other indexes the stored
        // length is passed, which expression indexes ignore.
        const int keyLength = index->format.soundex ? 0 : index->format.keyLength;
        // The index is closed before its file is rebuilt and replaced. A failure returns at once,
        // leaving this slot empty and the later slots with their old files.
        index->close();
        index.reset();
        const unsigned buildOptions = options & ~static_cast<unsigned>(kIndexNoCache);
        if (!BuildIndexFile(area, path, expression, keyMaker, buildOptions, keyLength))
            return false;
        // The index reopens into the same order with its original options, NOCACHE included. The
        // slot is filled directly, so the controlling order is left as it was.
        index = OpenIndexFile(area, slot + 1, path, keyMaker, options);
        if (!index)
            return false;
    }
    return true;
}

} // namespace xbase
