#pragma once
// Inside the index module: the index slots of every work area and the steps shared by
// building, opening and searching.

#include <array>
#include <memory>
#include <string>
#include <string_view>

#include "xbase/ndx/ndx.h"
#include "xbase/ndx/index.h"

namespace xbase {

struct WorkArea;

struct AreaIndexes {
    std::array<std::unique_ptr<NdxIndex>, kMaxOrders> slots;
    int controlling = 0;
    bool found = false;
};

AreaIndexes& IndexesOf(int area);
void CloseIndexesOf(int area);
NdxIndex* ControllingIndex(int area);
// Reports error 215 with the operation when the area holds no table.
bool RequireTable(int area, const std::string& context);

// "name OPTION OPTION": the name and the option bits found.
struct NameAndOptions {
    std::string name;
    unsigned options = 0;
};
NameAndOptions SplitOptions(std::string_view text);
std::string OptionWords(unsigned options);
// name with the index extension added when it has none.
std::string IndexFilePath(const std::string& name);
bool SameFile(const std::string& a, const std::string& b);
// Area number holding an index of that file, 0 when none.
int AreaWithIndexFile(const std::string& path);
// The open index of that file in any work area, nullptr when none.
NdxIndex* OpenIndexOfFile(const std::string& path);

// The marker stored as the expression of an index whose keys come from a callback.
constexpr std::string_view kKeyMakerMarker = "KEYMAKER()";

// Builds the file from the records of the area (the area must be current).
bool BuildIndexFile(int area, const std::string& path, std::string_view expression, const KeyMaker& keyMaker,
                    unsigned options, int callbackKeyLength);
// Opens the file into an index descriptor, checking anchor and tree; nullptr after a report.
std::unique_ptr<NdxIndex> OpenIndexFile(int area, int order, const std::string& path, const KeyMaker& keyMaker,
                                        unsigned options, bool checkTree = true);
// Key width of a character expression (evaluated on the current record when the
// parser cannot tell it without).
int ExpressionKeyWidth(CompiledExpr* expr);

// Table positioning used by Find.
bool ReadRecordAt(int area, std::int32_t recNo);
void PositionAtEof(int area);
bool SyncIndexOfArea(int area);

} // namespace xbase
