/*
 * Checks an NDX index in two stages. First, TreeWalker follows child pointers depth-first from the
 * root; it marks each block it reaches, reads blocks in runs, and records structural problems,
 * optionally collecting the leaf entries in tree order. Then, for the current work area,
 * CheckIndex compares the anchor's trailer with the table, checks the global order of the
 * collected entries, and sets aside NaN keys. Finally it computes the key of every record and
 * merges the sorted lists to name missing and mismatching entries. Problem lines are capped per
 * stage, so a badly damaged file yields a bounded report.
 */
#include "xbase/ndx/check.h"

#include <algorithm>
#include <cstring>
#include <cmath>
#include <optional>

#include "xbase/base/errors.h"
#include "xbase/expr/expr.h"
#include "xbase/ndx/module.h"
#include "xbase/table/table.h"

namespace xbase {

namespace {

// Limits recursion depth; seen_ alone already stops cycles.
constexpr int kMaxDepth = 40;

class TreeWalker {
public:
    TreeWalker(OsFile& file, const NdxAnchor& anchor, const KeyFormat& format, bool collect, std::int32_t maxRecNo,
               const NodeSink& readNodes)
        : file_(file), anchor_(anchor), format_(format), collect_(collect), maxRecNo_(maxRecNo),
          readNodes_(readNodes), seen_(anchor.nextFree, false)
    {
    }

    TreeWalk run()
    {
        visit(anchor_.root, 0);
        // Any block below nextFree that the walk never marked is reported, up to 50 problems in
        // all. Block 0 is excluded, since it is never a node.
        for (std::uint32_t b = 1; b < anchor_.nextFree && result_.problems.size() < 50; ++b)
            if (!seen_[b])
                result_.problems.push_back("Block " + std::to_string(b) + " ist von der Wurzel aus nicht erreichbar.");
        return std::move(result_);
    }

private:
    void problem(const std::string& text) { result_.problems.push_back(text); }

    // An index written in one go lies on disk in about the order the walk visits it, so the
    // walk reads the file a run of blocks at a time instead of one system call per node.
    bool readBlock(std::uint32_t block, NdxBlock& bytes)
    {
        // Refills the buffer with up to 128 blocks starting at the requested one. A short read
        // near the end of the file keeps only whole blocks; a read error keeps none and fails.
        if (block < runFirst_ || block >= runFirst_ + runBlocks_) {
            run_.resize(static_cast<std::size_t>(kRunBlocks) * kNdxBlockSize);
            std::size_t done = 0;
            if (file_.readAt(static_cast<std::uint64_t>(block) * kNdxBlockSize, run_.data(), run_.size(), &done) != 0)
                done = 0;
            runFirst_ = block;
            runBlocks_ = static_cast<std::uint32_t>(done / kNdxBlockSize);
            if (runBlocks_ == 0)
                return false;
        }
        std::memcpy(bytes.data(), run_.data() + static_cast<std::size_t>(block - runFirst_) * kNdxBlockSize,
                    kNdxBlockSize);
        return true;
    }

    bool read(std::uint32_t block, NdxNode& node)
    {
        node.setEntrySize(anchor_.entrySize);
        if (!readBlock(block, node.bytes)) {
            problem("Block " + std::to_string(block) + " kann nicht vollständig gelesen werden.");
            return false;
        }
        // The count bound keeps key() and child() inside the node, so a node is read no further
        // once its count fails this test.
        if (node.count() < 0 || node.count() > anchor_.keysPerNode) {
            problem("Block " + std::to_string(block) + " enthält " + std::to_string(node.count()) +
                    " Schlüssel, es passen aber höchstens " + std::to_string(anchor_.keysPerNode) + " hinein.");
            return false;
        }
        if (readNodes_)
            readNodes_(block, node.bytes);
        return true;
    }

    std::string keyOf(const NdxNode& node, int i) const
    {
        return std::string(reinterpret_cast<const char*>(node.key(i)), anchor_.keyLength);
    }

    bool inOrder(const NdxNode& node, std::uint32_t block)
    {
        for (int i = 1; i < node.count(); ++i) {
            if (CompareKeys(format_, node.key(i - 1), node.key(i)) > 0) {
                problem("In Block " + std::to_string(block) + " stehen die Schlüssel ab Eintrag " + std::to_string(i) +
                        " nicht in Reihenfolge.");
                return false;
            }
        }
        return true;
    }

    // The highest key of the subtree, none when it holds no entry.
    std::optional<std::string> visit(std::uint32_t block, int depth)
    {
        // Once 50 problems exist, no further subtree is entered. Checks already under way can
        // still add lines.
        if (!result_.problems.empty() && result_.problems.size() >= 50)
            return std::nullopt;
        if (block == 0 || block >= anchor_.nextFree) {
            problem("Ein Verweis auf Block " + std::to_string(block) + " zeigt aus der Datei hinaus.");
            return std::nullopt;
        }
        // A second pointer to a block stops that branch, so neither cycles nor shared subtrees are
        // walked twice.
        if (seen_[block]) {
            problem("Block " + std::to_string(block) + " wird mehr als einmal erreicht.");
            return std::nullopt;
        }
        // The block is marked before the depth and read checks, so a block that fails them is
        // still not reported as unreachable.
        seen_[block] = true;
        if (depth > kMaxDepth) {
            problem("Der Baum ist tiefer als " + std::to_string(kMaxDepth) + " Ebenen.");
            return std::nullopt;
        }
        NdxNode node;
        if (!read(block, node))
            return std::nullopt;
        // An order problem is noted, but the node is still walked so that deeper problems are
        // found too.
        inOrder(node, block);
        return node.isLeaf() ? visitLeaf(node, block) : visitInterior(node, block, depth);
    }

    std::optional<std::string> visitLeaf(const NdxNode& node, std::uint32_t block)
    {
        for (int i = 0; i < node.count(); ++i) {
            const std::uint32_t recNo = node.recNo(i);
            // Record numbers must lie in 1..maxRecNo; a maxRecNo of 0 or below skips this test.
            if (maxRecNo_ > 0 && (recNo < 1 || recNo > static_cast<std::uint32_t>(maxRecNo_)))
                problem("Die Satznummer " + std::to_string(recNo) + " in Block " + std::to_string(block) +
                        " liegt außerhalb der Tabelle.");
            if (collect_)
                result_.entries.push_back({keyOf(node, i), recNo});
        }
        if (node.count() == 0)
            return std::nullopt;
        return keyOf(node, node.count() - 1);
    }

    std::optional<std::string> visitInterior(const NdxNode& node, std::uint32_t block, int depth)
    {
        std::optional<std::string> highest;
        // An interior node with count keys has count+1 children; child(count) is the right-most
        // pointer.
        for (int i = 0; i <= node.count(); ++i) {
            const std::optional<std::string> sub = visit(node.child(i), depth + 1);
            if (i < node.count()) {
                const std::string separator = keyOf(node, i);
                if (sub && *sub != separator)
                    problem("Der innere Schlüssel " + std::to_string(i) + " von Block " + std::to_string(block) +
                            " ist nicht der höchste Schlüssel seines Teilbaums.");
                // The separator stands in when the subtree yields no key, and a subtree's own
                // highest key overrides it. For keys [A, C] over subtrees ending in A, C and E,
                // the result is E.
                highest = separator;
            }
            if (sub)
                highest = sub;
        }
        return highest;
    }

    OsFile& file_;
    const NdxAnchor& anchor_;
    const KeyFormat& format_;
    bool collect_;
    std::int32_t maxRecNo_;
    const NodeSink& readNodes_;
    static constexpr std::uint32_t kRunBlocks = 128;
    std::vector<std::uint8_t> run_;
    std::uint32_t runFirst_ = 0;
    std::uint32_t runBlocks_ = 0;
    std::vector<bool> seen_;
    TreeWalk result_;
};

// Orders by key, then by record number, so equal keys sort the same way in both lists that
// CompareWithTable merges.
bool EntryLess(const KeyFormat& format, const IndexEntry& a, const IndexEntry& b)
{
    const int c = CompareKeys(format, reinterpret_cast<const std::uint8_t*>(a.key.data()),
                              reinterpret_cast<const std::uint8_t*>(b.key.data()));
    return c < 0 || (c == 0 && a.recNo < b.recNo);
}

// Works on the entries in tree order and reports only the first step out of order; i is the
// position in that order.
void CheckGlobalOrder(const KeyFormat& format, const std::vector<IndexEntry>& entries, std::vector<std::string>& problems)
{
    for (std::size_t i = 1; i < entries.size(); ++i) {
        if (CompareKeys(format, reinterpret_cast<const std::uint8_t*>(entries[i - 1].key.data()),
                        reinterpret_cast<const std::uint8_t*>(entries[i].key.data())) > 0) {
            problems.push_back("Der Blatteintrag " + std::to_string(i) + " (Datensatz " +
                               std::to_string(entries[i].recNo) + ") steht nicht in Schlüsselreihenfolge.");
            return;
        }
    }
}

constexpr std::size_t kMaxLinesPerKind = 20;

// A record whose key cannot be computed is a finding, named with the reason, and the walk
// goes on: the other records still tell whether the index is sound.
std::vector<IndexEntry> RecordKeys(int area, NdxIndex& index, std::vector<std::string>& problems)
{
    std::vector<IndexEntry> keys;
    WorkArea& table = Area(area);
    const std::int32_t current = table.table.recNo;
    std::string key;
    std::size_t failures = 0;
    // A record that cannot be read ends the loop, so later records go unchecked.
    for (std::int32_t n = 1; n <= table.table.recordCount; ++n) {
        if (!GetDbfRecord(table.table, n))
            break;
        DecodeRecord(table);
        const ErrorRaisingOff quiet;
        if (index.buildKey(key, "CheckIndex")) {
            keys.push_back({key, static_cast<std::uint32_t>(n)});
            continue;
        }
        // Every failure is counted, but only the first 20 are named. Clearing the error afterward
        // keeps one record's context out of the next record's message.
        if (failures++ < kMaxLinesPerKind)
            problems.push_back("Der Schlüssel von Datensatz " + std::to_string(n) +
                               " lässt sich nicht berechnen: " + LastErrorContext());
        ClearLastError();
    }
    // Loads the record that was current before the loop again, if it is a valid record number, so
    // the work area shows what it showed before.
    if (current >= 1 && current <= table.table.recordCount && GetDbfRecord(table.table, current))
        DecodeRecord(table);
    return keys;
}

bool IsNaNKey(const KeyFormat& format, const IndexEntry& entry)
{
    return !format.isCharacter() && std::isnan(DecodeNumberKey(reinterpret_cast<const std::uint8_t*>(entry.key.data())));
}

// Names the entries whose key is no number and takes them out of the comparison with the
// table, which would only repeat them as mismatches.
void TakeOutNaNEntries(const KeyFormat& format, std::vector<IndexEntry>& entries, std::vector<std::string>& problems)
{
    std::size_t named = 0;
    for (const IndexEntry& entry : entries)
        if (IsNaNKey(format, entry) && named++ < kMaxLinesPerKind)
            problems.push_back("Der Indexeintrag für Datensatz " + std::to_string(entry.recNo) +
                               " hat keine Zahl als Schlüssel (NaN); keine Suche findet ihn.");
    // Removes every NaN entry, including those beyond the 20 that were named.
    std::erase_if(entries, [&format](const IndexEntry& entry) { return IsNaNKey(format, entry); });
}

void CompareWithTable(const KeyFormat& format, bool unique, std::vector<IndexEntry> expected,
                      std::vector<IndexEntry> found, std::vector<std::string>& problems)
{
    auto less = [&format](const IndexEntry& a, const IndexEntry& b) { return EntryLess(format, a, b); };
    std::sort(expected.begin(), expected.end(), less);
    std::sort(found.begin(), found.end(), less);
    // In a unique index, only one entry per key is expected. Duplicates found in the index are
    // reported once. Zeroing the record numbers afterward makes entries match by key alone,
    // whichever record the index kept.
    if (unique) {
        auto sameKey = [&format](const IndexEntry& a, const IndexEntry& b) {
            return CompareKeys(format, reinterpret_cast<const std::uint8_t*>(a.key.data()),
                               reinterpret_cast<const std::uint8_t*>(b.key.data())) == 0;
        };
        expected.erase(std::unique(expected.begin(), expected.end(), sameKey), expected.end());
        if (std::adjacent_find(found.begin(), found.end(), sameKey) != found.end())
            problems.push_back("Ein Schlüssel kommt im eindeutigen Index mehrfach vor.");
        found.erase(std::unique(found.begin(), found.end(), sameKey), found.end());
        for (auto& e : expected)
            e.recNo = 0;
        for (auto& e : found)
            e.recNo = 0;
    }
    std::size_t i = 0;
    std::size_t j = 0;
    std::size_t reported = 0;
    // Merges the two sorted lists, with one cap of 20 lines shared by both kinds. For example,
    // expected [(A,1), (B,2)] against found [(A,1), (C,2)]: A matches, then B is named as missing,
    // then C is named as not matching its record.
    while ((i < expected.size() || j < found.size()) && reported < kMaxLinesPerKind) {
        // The expected key is the smaller one, or the index has run out, so this record has no
        // entry in the index.
        if (j == found.size() || (i < expected.size() && less(expected[i], found[j]))) {
            problems.push_back("Der Schlüssel von Datensatz " + std::to_string(expected[i].recNo) + " fehlt im Index.");
            ++i;
            ++reported;
        } else if (i == expected.size() || less(found[j], expected[i])) {
            problems.push_back("Der Indexeintrag für Datensatz " + std::to_string(found[j].recNo) +
                               " passt nicht zum Schlüssel des Datensatzes.");
            ++j;
            ++reported;
        } else {
            ++i;
            ++j;
        }
    }
}

} // namespace

TreeWalk WalkIndexTree(OsFile& file, const NdxAnchor& anchor, const KeyFormat& format, bool collectEntries,
                       std::int32_t maxRecNo, const NodeSink& readNodes)
{
    return TreeWalker(file, anchor, format, collectEntries, maxRecNo, readNodes).run();
}

std::vector<std::string> CheckIndex(const std::string& indexFile)
{
    std::vector<std::string> problems;
    const int area = CurrentAreaNumber();
    if (area < 1 || area > kWorkAreaCount || !Area(area).isOpen())
        return {"Im aktuellen Arbeitsbereich ist keine Tabelle geöffnet."};
    const std::string path = IndexFilePath(indexFile);
    // An index open in a slot is checked through its own handle: the file is opened
    // exclusively there.
    std::unique_ptr<NdxIndex> opened;
    NdxIndex* index = OpenIndexOfFile(path);
    if (index == nullptr) {
        // The index is opened here without a node cache, and the unique_ptr closes it when the
        // check returns.
        opened = OpenIndexFile(area, 0, path, nullptr, kIndexNoCache, false);
        index = opened.get();
    }
    if (index == nullptr)
        return {"Der Index kann nicht geöffnet werden: " + LastErrorContext()};
    const WorkArea& table = Area(area);
    // Only the first failing trailer test is reported. Count and name are tested only for a valid
    // trailer, because fromBlock fills them only then.
    if (!index->anchor.trailerValid)
        problems.push_back("Die im Indexkopf vermerkte Satzanzahl ist ungültig.");
    else if (index->anchor.recordCount != table.table.recordCount)
        problems.push_back("Der Indexkopf vermerkt " + std::to_string(index->anchor.recordCount) +
                           " Datensätze, die Tabelle hat " + std::to_string(table.table.recordCount) + ".");
    else if (!index->anchor.namesTable(table.table.fileName))
        problems.push_back("Der Indexkopf nennt eine andere Tabelle: " + index->anchor.tableName + ".");
    // The table's record count bounds the record numbers; a table with 0 records skips that test.
    TreeWalk walk = WalkIndexTree(index->file, index->anchor, index->format, true, table.table.recordCount);
    problems.insert(problems.end(), walk.problems.begin(), walk.problems.end());
    // Order is checked on the entries in tree order, before NaN keys are removed and before the
    // lists are sorted for comparison.
    CheckGlobalOrder(index->format, walk.entries, problems);
    TakeOutNaNEntries(index->format, walk.entries, problems);
    std::vector<IndexEntry> recordKeys = RecordKeys(area, *index, problems);
    CompareWithTable(index->format, index->anchor.unique, std::move(recordKeys), std::move(walk.entries), problems);
    return problems;
}

} // namespace xbase
