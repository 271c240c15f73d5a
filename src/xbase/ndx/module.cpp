// The index slots of the work areas, opening and closing indexes into them, choosing the
// controlling order, and the helpers shared by the rest of the module.

#include "xbase/ndx/module.h"

#include <algorithm>
#include <filesystem>

#include "xbase/base/errors.h"
#include "xbase/base/text.h"
#include "xbase/expr/expr.h"
#include "xbase/table/table.h"

namespace xbase {

namespace {

// Element 0 is not a work area. IndexesOf hands it out for any area number out of range.
std::array<AreaIndexes, kWorkAreaCount + 1> g_areas;

struct OptionWord {
    const char* word;
    unsigned bit;
};
constexpr OptionWord kOptionWords[] = {
    {"UNIQUE", kIndexUnique}, {"DESCENDING", kIndexDescending}, {"SOUNDEX", kIndexSoundex}, {"NOCACHE", kIndexNoCache}};

bool ValidArea(int area)
{
    return area >= 1 && area <= kWorkAreaCount;
}

// When the slot being emptied was the controlling order, the area falls back to order 0.
void CloseSlot(int area, std::unique_ptr<NdxIndex>& index)
{
    if (!index)
        return;
    index->close();
    index.reset();
    AreaIndexes& indexes = IndexesOf(area);
    if (indexes.controlling >= 1 && !indexes.slots[static_cast<std::size_t>(indexes.controlling - 1)])
        indexes.controlling = 0;
}

bool OpenIntoSlot(std::string_view fileAndOptions, const KeyMaker& keyMaker, int order)
{
    const int area = CurrentAreaNumber();
    if (order < 1 || order > kMaxOrders) {
        ReportError(errc::kInvalidParameter, "Parameter Index-Ordnung außerhalb des zulässigen Bereichs [SetIndexTo(<>," +
                                       std::to_string(order) + ")]");
        return false;
    }
    if (!RequireTable(area, "SetIndexTo"))
        return false;
    const NameAndOptions parsed = SplitOptions(fileAndOptions);
    // An empty name closes every index of the current area and counts as success.
    if (parsed.name.empty()) {
        CloseIndexes();
        return true;
    }
    AreaIndexes& indexes = IndexesOf(area);
    std::unique_ptr<NdxIndex>& slot = indexes.slots[static_cast<std::size_t>(order - 1)];
    // The slot is emptied before the in-use check, so reopening the file it already held into the
    // same order is not refused. After any later failure the slot stays empty.
    CloseSlot(area, slot);
    const std::string path = IndexFilePath(parsed.name);
    if (AreaWithIndexFile(path) != 0) {
        ReportError(errc::kAlreadyInUse, "Index-Datei bereits geöffnet: " + path + " für " + Area(area).table.fileName +
                             ". [OpenIndex/Set_Index_To]");
        return false;
    }
    slot = OpenIndexFile(area, order, path, keyMaker, parsed.options);
    if (!slot)
        return false;
    // Only order 1 becomes controlling and moves to the top. Indexes opened into other orders
    // leave the position alone.
    if (order == 1) {
        indexes.controlling = 1;
        GoTop();
    }
    return true;
}

} // namespace

AreaIndexes& IndexesOf(int area)
{
    return g_areas[static_cast<std::size_t>(ValidArea(area) ? area : 0)];
}

NdxIndex* ControllingIndex(int area)
{
    AreaIndexes& indexes = IndexesOf(area);
    if (indexes.controlling < 1 || indexes.controlling > kMaxOrders)
        return nullptr;
    return indexes.slots[static_cast<std::size_t>(indexes.controlling - 1)].get();
}

bool RequireTable(int area, const std::string& operation)
{
    if (ValidArea(area) && Area(area).isOpen())
        return true;
    ReportError(errc::kNoTableOpen, "Keine Datenbank (bzw.kein Arbeitsbereich) geöffnet. [" + operation +
                              "]  WorkArea = " + std::to_string(area));
    return false;
}

NameAndOptions SplitOptions(std::string_view text)
{
    NameAndOptions result;
    std::string rest(TrimBlanks(text));
    // Strips trailing " WORD" options without regard to case, repeating until a pass finds none,
    // so their order does not matter. Example: "cust.ndx unique NoCache" gives name "cust.ndx"
    // with UNIQUE and NOCACHE set. A word needs a blank before it, so a bare "UNIQUE" stays the
    // name.
    for (bool found = true; found;) {
        found = false;
        for (const OptionWord& option : kOptionWords) {
            const std::string word = std::string(" ") + option.word;
            const std::string upper = UpperAscii(rest);
            if (upper.size() >= word.size() && upper.compare(upper.size() - word.size(), word.size(), word) == 0) {
                result.options |= option.bit;
                rest = std::string(TrimBlanks(std::string_view(rest).substr(0, rest.size() - word.size())));
                found = true;
            }
        }
    }
    result.name = rest;
    return result;
}

// Builds words SplitOptions reads back, each with a leading blank, in table order; for example
// UNIQUE and DESCENDING give " UNIQUE DESCENDING".
std::string OptionWords(unsigned options)
{
    std::string words;
    for (const OptionWord& option : kOptionWords)
        if (options & option.bit)
            words += std::string(" ") + option.word;
    return words;
}

std::string IndexFilePath(const std::string& name)
{
    const std::filesystem::path path(name);
    // A name with any extension is kept as given. Otherwise ".NDX" is chosen only when that file
    // exists and ".ndx" does not.
    if (path.has_extension())
        return name;
    const std::string upper = name + ".NDX";
    if (FileExists(upper) && !FileExists(name + ".ndx"))
        return upper;
    return name + ".ndx";
}

bool SameFile(const std::string& a, const std::string& b)
{
    std::error_code ec;
    // When both files exist, the file system decides. Otherwise the paths are compared after
    // lexical normalisation without regard to ASCII case, so "a/./b.ndx" matches "A/B.NDX".
    if (std::filesystem::exists(a, ec) && std::filesystem::exists(b, ec))
        return std::filesystem::equivalent(a, b, ec);
    return UpperAscii(std::filesystem::path(a).lexically_normal().string()) ==
           UpperAscii(std::filesystem::path(b).lexically_normal().string());
}

NdxIndex* OpenIndexOfFile(const std::string& path)
{
    for (int area = 1; area <= kWorkAreaCount; ++area)
        for (const auto& index : g_areas[static_cast<std::size_t>(area)].slots)
            if (index && SameFile(index->fileName, path))
                return index.get();
    return nullptr;
}

int AreaWithIndexFile(const std::string& path)
{
    const NdxIndex* index = OpenIndexOfFile(path);
    return index != nullptr ? index->area : 0;
}

int ExpressionKeyWidth(CompiledExpr* expr)
{
    // When the parser knows no width, the width is the length of the result on the current record,
    // so it depends on which record is current.
    const int width = ExprWidth(expr);
    if (width > 0)
        return width;
    return static_cast<int>(EvaluateExpr(expr).text.size());
}

bool SetIndexTo(std::string_view fileAndOptions, int order)
{
    return OpenIntoSlot(fileAndOptions, nullptr, order);
}

bool SetIndexToCB(std::string_view fileAndOptions, KeyMaker keyMaker, int order)
{
    return OpenIntoSlot(fileAndOptions, keyMaker, order);
}

bool Set_Order_To(int order)
{
    const int area = CurrentAreaNumber();
    if (!RequireTable(area, "Set_Order_To"))
        return false;
    if (order < 0 || order > kMaxOrders) {
        ReportError(errc::kInvalidParameter, "Parameter Index-Ordnung außerhalb des zulässigen Bereichs [Set_Order_To(" +
                                       std::to_string(order) + ")]");
        return false;
    }
    // Order 0 is accepted. The chosen slot is not checked, so an order whose slot is empty leaves
    // ControllingIndex returning nullptr.
    IndexesOf(area).controlling = order;
    return true;
}

int CurrentOrder()
{
    return IndexesOf(CurrentAreaNumber()).controlling;
}

void CloseIndexesOf(int area)
{
    AreaIndexes& indexes = IndexesOf(area);
    for (auto& slot : indexes.slots)
        CloseSlot(area, slot);
    indexes.controlling = 0;
    // The found flag is reset along with the slots, so no result of an earlier search remains in
    // the area.
    indexes.found = false;
}

void CloseIndexes()
{
    CloseIndexesOf(CurrentAreaNumber());
}

} // namespace xbase
