// Opening an index file into a slot: the anchor and tree checks, the key recipe from the
// stored expression or the caller's key maker, and IndexInfo.

#include "xbase/base/codepage.h"
#include "xbase/base/errors.h"
#include "xbase/expr/expr.h"
#include "xbase/ndx/check.h"
#include "xbase/ndx/module.h"
#include "xbase/table/table.h"

namespace xbase {

namespace {

// Reads block 0 and lets the anchor judge itself against the file size. A short read, or a size
// query that fails after a full read, is reported as damage rather than as an I/O error.
bool ReadAnchor(OsFile& file, const std::string& path, NdxAnchor& anchor, std::uint64_t& fileSize)
{
    NdxBlock block{};
    std::size_t done = 0;
    const ErrorCode rc = file.readAt(0, block.data(), kNdxBlockSize, &done);
    if (rc != 0) {
        ReportError(rc, "Fehler beim Lesen der Index-Datei: " + path + " [SeekAndRead]");
        return false;
    }
    if (done != kNdxBlockSize || file.size(&fileSize) != 0) {
        ReportError(errc::kDamagedIndex, "Index-Datei beschädigt. " + path + " (Kopf zu kurz) [ReadAnchor]");
        return false;
    }
    anchor = NdxAnchor::fromBlock(block);
    const std::string problem = anchor.problem(fileSize);
    if (!problem.empty()) {
        ReportError(errc::kDamagedIndex, "Index-Datei beschädigt. " + path + " (" + problem + ") [ReadAnchor]");
        return false;
    }
    return true;
}

// Character and date keys must compile to exactly the same type; any other stored letter accepts
// an N or F expression. For example, stored 'N' with compiled 'F' agrees, while stored 'C' with
// compiled 'D' does not.
bool TypesAgree(char stored, char compiled)
{
    if (stored == 'C' || stored == 'D')
        return compiled == stored;
    return compiled == 'N' || compiled == 'F';
}

void ReportKeyLength(const NdxIndex& index, int width, const char* operation)
{
    ReportError(errc::kInvalidBufferSize, "Ungültige Schlüssellänge: Index " + index.fileName + " Erwartete Länge= " +
                              std::to_string(index.anchor.keyLength) + " Ausdruck= " + std::to_string(width) + " [" +
                              operation + "]");
}

// Used for an index whose stored expression starts with the key-maker marker. Such an index can
// only be served through the caller's key maker. The descending and soundex options written into
// the stored expression are carried into both format and options.
bool PrepareCallbackRecipe(NdxIndex& index, const KeyMaker& keyMaker)
{
    if (!keyMaker) {
        ReportError(errc::kInvalidParameter, "KeyMaker-Funktion benötigt, \"" + Cp850ToUtf8(index.anchor.expression) +
                                       "\" wurde von KeyMaker-Funktion erzeugt.");
        return false;
    }
    const NameAndOptions stored = SplitOptions(index.anchor.expression);
    index.keyMaker = keyMaker;
    index.format.fromCallback = true;
    index.format.descending = (stored.options & kIndexDescending) != 0;
    index.format.soundex = (stored.options & kIndexSoundex) != 0;
    index.options |= stored.options & (kIndexDescending | kIndexSoundex);
    // A key maker returns text, so the anchor must declare a character key.
    if (index.anchor.typeLetter != 'C') {
        ReportError(errc::kDamagedIndex, "Ungültiger dBASE-Schlüsselausdruck oder Index-Datei beschädigt");
        return false;
    }
    return true;
}

bool PrepareExpressionRecipe(NdxIndex& index, const KeyMaker& keyMaker)
{
    if (keyMaker) {
        ReportError(errc::kInvalidParameter, "KeyMaker-Funktion mit durch dBase-Schlüsselausdruck erzeugter Index-Datei "
                                   "verwendet [OpenIndex/Set_Index_ToCB(" + index.fileName + ")]");
        return false;
    }
    {
        // Compiled with error raising off, so a bad stored expression ends up in the damaged-index
        // report below rather than raising its own error.
        ErrorRaisingOff quiet;
        index.expr = AssignExpr(index.anchor.expression);
    }
    if (index.expr == nullptr || !TypesAgree(index.anchor.typeLetter, ExprType(index.expr))) {
        ReportError(errc::kDamagedIndex, "Ungültiger dBASE-Schlüsselausdruck oder Index-Datei beschädigt");
        return false;
    }
    // Only character keys are checked against the anchor's key length; a mismatch such as width 12
    // against stored 10 fails the open.
    if (index.anchor.typeLetter == 'C') {
        const int width = ExpressionKeyWidth(index.expr);
        if (width != index.anchor.keyLength) {
            ReportKeyLength(index, width, "OpenIndex");
            return false;
        }
    }
    return true;
}

// The check reads every node once; its reads become the node cache's first content, so
// the searches after opening a large index do not read the same nodes again one by one.
bool TreeIsSound(NdxIndex& index)
{
    const NodeSink keepInCache = [&index](std::uint32_t block, const NdxBlock& bytes) {
        index.cache.store(block, bytes);
    };
    const TreeWalk walk = WalkIndexTree(index.file, index.anchor, index.format, false, 0, keepInCache);
    if (walk.problems.empty())
        return true;
    // Only the first problem the walk found is reported.
    ReportError(errc::kDamagedIndex, "Index-Datei beschädigt. " + index.fileName + " (" + walk.problems.front() + ") [OpenIndex]");
    return false;
}

} // namespace

// Opens the file exclusively when the area is exclusive, and otherwise with the table's share
// mode. The anchor decides key type, key length and uniqueness, whatever options the caller
// passed. Any failure returns null after a report. NOCACHE is applied before the tree check, so
// the walk then stores no nodes.
std::unique_ptr<NdxIndex> OpenIndexFile(int area, int order, const std::string& path, const KeyMaker& keyMaker,
                                        unsigned options, bool checkTree)
{
    if (!FileExists(path)) {
        ReportError(errc::kFileNotFound, path + " [SetIndexTo/OpenIndex]");
        return nullptr;
    }
    auto index = std::make_unique<NdxIndex>();
    index->fileName = path;
    index->area = area;
    index->order = order;
    index->options = options;
    const WorkArea& table = Area(area);
    const ShareMode mode = table.exclusive ? ShareMode::Exclusive : table.table.shareMode;
    if (const ErrorCode rc = index->file.open(path, mode); rc != 0) {
        ReportError(rc, "Index-Datei " + path + " [SetIndexTo/OpenIndex]");
        return nullptr;
    }
    std::uint64_t fileSize = 0;
    if (!ReadAnchor(index->file, path, index->anchor, fileSize))
        return nullptr;
    index->format.typeLetter = index->anchor.typeLetter;
    index->format.keyLength = index->anchor.keyLength;
    if (index->anchor.unique)
        index->options |= kIndexUnique;
    const bool madeByCallback = index->anchor.expression.rfind(kKeyMakerMarker, 0) == 0;
    // The marker at the start of the stored expression selects the recipe. Passing a key maker for
    // an expression index, or omitting it for a marker index, fails the open.
    const bool recipe = madeByCallback ? PrepareCallbackRecipe(*index, keyMaker) : PrepareExpressionRecipe(*index, keyMaker);
    if (options & kIndexNoCache)
        index->cache.disable();
    index->cache.reserveFor(index->anchor.nextFree);
    // Because of short-circuiting, the tree walk runs only when it was asked for and the recipe
    // succeeded.
    if (!recipe || (checkTree && !TreeIsSound(*index)))
        return nullptr;
    return index;
}

// Uses the handle of an index of the same file that is already open, when there is one, so a file
// this process holds exclusively can still be inspected. Otherwise it opens a shared handle of its
// own.
bool IndexInfo(const std::string& fileName, IndexInformation& info)
{
    const std::string path = IndexFilePath(fileName);
    if (!FileExists(path)) {
        ReportError(errc::kFileNotFound, path + " [IndexInfo]");
        return false;
    }
    OsFile own;
    NdxIndex* open = OpenIndexOfFile(path);
    OsFile& file = open != nullptr ? open->file : own;
    if (open == nullptr) {
        if (const ErrorCode rc = own.open(path, ShareMode::Shared); rc != 0) {
            ReportError(rc, "Index-Datei " + path + " [IndexInfo]");
            return false;
        }
    }
    NdxAnchor anchor;
    std::uint64_t fileSize = 0;
    if (!ReadAnchor(file, path, anchor, fileSize))
        return false;
    info.expression = anchor.expression;
    info.keyLength = anchor.keyLength;
    info.keyType = anchor.typeLetter;
    info.unique = anchor.unique;
    // Record count and table name come from the trailer; when the trailer is not valid they are -1
    // and empty.
    info.recordCount = anchor.trailerValid ? anchor.recordCount : -1;
    info.tableName = anchor.trailerValid ? anchor.tableName : std::string();
    return true;
}

} // namespace xbase
