/*
 * Provides block I/O, key building and search-key construction for one open NDX index. Node reads
 * go through viewNode, which checks the block number against the anchor, serves the node cache
 * first and otherwise reads the block from the file into a scratch buffer and stores it in the
 * cache; readNode copies such a view into a node. writeNode keeps the cache in step with the file.
 * buildKey makes the current record's key through the key-maker callback or the compiled
 * expression, and searchKey turns user text into a full-length key for Find.
 */
#include "xbase/ndx/index.h"

#include <cmath>
#include <cstring>

#include "xbase/base/codepage.h"
#include "xbase/base/dates.h"
#include "xbase/base/errors.h"
#include "xbase/expr/expr.h"
#include "xbase/base/numbers.h"

namespace xbase {

namespace {

std::string FitToLength(std::string text, int length)
{
    // Pads with blanks or cuts; "AB" at length 4 becomes "AB  ".
    text.resize(static_cast<std::size_t>(length), ' ');
    return text;
}

// Search texts for numeric keys may use either decimal mark; the C library's strtod is
// not used because a Qt program runs with the user's LC_NUMERIC.
double NumberFromText(std::string_view text)
{
    std::string s(text);
    // So "3,5" and "3.5" both give 3.5.
    for (char& c : s)
        if (c == ',')
            c = '.';
    return RecordTextToNumber(s);
}

} // namespace

std::string QuotedKey(const std::string& key)
{
    std::string quoted(1, '"');
    quoted += Cp850ToUtf8(key);
    quoted += '"';
    return quoted;
}

NdxIndex::~NdxIndex()
{
    // expr stays null when a key-maker builds the keys; copying is deleted, so it is disposed
    // once.
    if (expr != nullptr)
        DisposeExpr(expr);
}

void NdxIndex::reportDamage(const std::string& detail, const char* operation)
{
    ReportError(errc::kDamagedIndex, "Index-Datei beschädigt. " + fileName + " " + detail + " [" + operation + "]");
}

bool NdxIndex::readNode(std::uint32_t block, NdxNode& node)
{
    // Set before the read, so the node uses this index's entry layout even when the read fails.
    node.setEntrySize(anchor.entrySize);
    const std::optional<NdxNodeView> view = viewNode(block);
    if (!view)
        return false;
    std::memcpy(node.bytes.data(), view->bytes(), kNdxBlockSize);
    return true;
}

std::optional<NdxNodeView> NdxIndex::viewNode(std::uint32_t block)
{
    // Block 0 holds the anchor, so no node can live there.
    if (block == 0) {
        ReportError(errc::kDamagedIndex, "Ungültige Knotennummer (0) in DBF-Bereich " + std::to_string(area) +
                                       ", Ordnung " + std::to_string(order) + " [GetNode]");
        return std::nullopt;
    }
    // Blocks at or beyond nextFree were never allocated; a pointer to them comes from a damaged
    // tree.
    if (block >= anchor.nextFree) {
        reportDamage("(Knoten " + std::to_string(block) + " außerhalb der Datei)", "GetNode");
        return std::nullopt;
    }
    // A cached node is viewed in place; the view lasts only until the next node read or write,
    // which may change the cache.
    if (const NdxBlock* cached = cache.find(block))
        return NdxNodeView(cached->data(), anchor.entrySize);
    // A miss lands in scratch_, so the next miss overwrites what this view shows.
    if (!readNodeFromFile(block, scratch_))
        return std::nullopt;
    cache.store(block, scratch_);
    return NdxNodeView(scratch_.data(), anchor.entrySize);
}

bool NdxIndex::readNodeFromFile(std::uint32_t block, NdxBlock& bytes)
{
    std::size_t done = 0;
    // The 64-bit product keeps large offsets right: block 9,000,000 starts at 4,608,000,000,
    // beyond 32 bits.
    const ErrorCode rc = file.readAt(static_cast<std::uint64_t>(block) * kNdxBlockSize, bytes.data(),
                                     kNdxBlockSize, &done);
    if (rc != 0) {
        ReportError(rc, "Fehler beim Lesen der Index-Datei: " + fileName + " [SeekAndRead]");
        return false;
    }
    // A short read means the file ends inside this block.
    if (done != kNdxBlockSize) {
        reportDamage("(Datei zu kurz)", "SeekAndRead");
        return false;
    }
    const int count = NdxNodeView(bytes.data(), anchor.entrySize).count();
    // A negative count (high bit set) or one above keysPerNode cannot come from a sound tree and
    // is rejected before any loop uses it.
    if (count < 0 || count > anchor.keysPerNode) {
        reportDamage("(Schlüsselanzahl " + std::to_string(count) + " in Knoten " + std::to_string(block) + ")",
                     "GetNode");
        return false;
    }
    return true;
}

bool NdxIndex::writeNode(std::uint32_t block, const NdxNode& node)
{
    // The bounds used for reading also hold here; a split advances nextFree before it writes its
    // new block.
    if (block == 0 || block >= anchor.nextFree) {
        reportDamage("(Knoten " + std::to_string(block) + " außerhalb der Datei)", "SeekAndWrite");
        return false;
    }
    std::size_t done = 0;
    const ErrorCode rc = file.writeAt(static_cast<std::uint64_t>(block) * kNdxBlockSize, node.bytes.data(),
                                      kNdxBlockSize, &done);
    if (rc != 0 || done != kNdxBlockSize) {
        // After a failed or partial write the file may differ from any cached copy, so the whole
        // cache is dropped.
        cache.clear();
        ReportError(rc != 0 ? rc : errc::kDiskWriteError, "Fehler beim Schreiben der Index-Datei: " + fileName + " [SeekAndWrite]");
        return false;
    }
    // The cache gets the written bytes, so a later read needs no file access.
    cache.store(block, node.bytes);
    return true;
}

bool NdxIndex::writeAnchor()
{
    const NdxBlock bytes = anchor.toBlock();
    std::size_t done = 0;
    const ErrorCode rc = file.writeAt(0, bytes.data(), kNdxBlockSize, &done);
    if (rc != 0 || done != kNdxBlockSize) {
        ReportError(rc != 0 ? rc : errc::kDiskWriteError,
                    "Fehler beim Schreiben der Index-Datei:  " + fileName + " [WriteAnchorNode]");
        return false;
    }
    return true;
}

bool NdxIndex::close()
{
    // Closing an index whose file is not open succeeds, so close may be called twice.
    if (!file.isOpen())
        return true;
    const ErrorCode rc = file.close();
    if (rc != 0) {
        ReportError(rc, "Fehler beim Schließen der Index-Datei: " + fileName);
        return false;
    }
    return true;
}

bool NdxIndex::buildKey(std::string& key, const char* operation)
{
    if (keyMaker) {
        const std::string raw = keyMaker();
        // Only a soundex index may receive raw text of another length.
        if (!format.soundex && static_cast<int>(raw.size()) != format.keyLength) {
            ReportError(errc::kInvalidBufferSize, "Ungültige Schlüssellänge von anwender-definiertem KeyMaker geliefert.\r\n"
                                  "Erwartete Länge= " + std::to_string(format.keyLength) +
                                      "\r\nSchlüssel= " + Cp850ToUtf8(raw) + " [" + operation + "]");
            return false;
        }
        key = MakeCharacterKey(format, raw);
        return true;
    }
    // An evaluation failure shows as a rise in the count of reported errors.
    const std::uint64_t errorsBefore = ReportedErrorCount();
    const ExprResult& result = EvaluateExpr(expr);
    if (ReportedErrorCount() != errorsBefore)
        return false;   // the evaluation reported why
    if (!format.isCharacter() && std::isnan(result.number)) {
        // A NaN has no place among ordered keys: every search would stop on it.
        ReportError(errc::kInvalidParameter, "Index-Schlüssel ist keine Zahl: " + Cp850ToUtf8(ExprText(expr)) +
                                                 " [" + operation + "]");
        return false;
    }
    // Character results are blank padded or cut to key length; every other type becomes an encoded
    // number key.
    if (format.isCharacter())
        key = MakeCharacterKey(format, FitToLength(result.text, format.keyLength));
    else
        key = EncodeNumberKey(result.number);
    return true;
}

std::string NdxIndex::searchKey(std::string_view text, bool exact, int& searchLength) const
{
    // Text beyond kMaxKeyLength (100) bytes is cut before any conversion.
    if (text.size() > kMaxKeyLength)
        text = text.substr(0, kMaxKeyLength);
    if (format.typeLetter == 'D') {
        // All 8 bytes of the encoded key must match, so a numeric or date search finds only equal
        // values; Find("3") does not match 30.
        searchLength = 8;
        return EncodeNumberKey(static_cast<double>(DateToJulian(text)));
    }
    if (!format.isCharacter()) {
        searchLength = 8;
        return EncodeNumberKey(NumberFromText(text));
    }
    std::string raw(text);
    // A soundex key is built from the whole text, so only non-soundex text is cut.
    if (static_cast<int>(raw.size()) > format.keyLength && !format.soundex)
        raw.resize(static_cast<std::size_t>(format.keyLength));
    // An exact search pads "AB" to "AB  " at key length 4 and must match all 4 bytes; a normal
    // search keeps "AB" and matches any key beginning with it.
    if (exact && !format.soundex)
        raw = FitToLength(raw, format.keyLength);
    std::string key = MakeCharacterKey(format, raw);
    // Taken before the zero fill, so only the bytes built from the search text count as the part
    // that must match.
    searchLength = static_cast<int>(key.size());
    key.resize(static_cast<std::size_t>(format.keyLength), '\0');
    return key;
}

} // namespace xbase
