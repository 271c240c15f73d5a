#pragma once
// dBASE III NDX index files: build, open, navigate, search and maintain single-key
// B+-tree indexes of the tables in the work areas. Up to 16 orders per work area.

#include <cstdint>
#include <functional>
#include <string>
#include <string_view>

namespace xbase {

constexpr int kMaxOrders = 16;

enum IndexOption : unsigned {
    kIndexUnique = 1,
    kIndexDescending = 2,
    kIndexSoundex = 4,
    kIndexNoCache = 8,
};

// Returns the key text for the current record; must always have the index's key length.
using KeyMaker = std::function<std::string()>;

// Builds a new index over the current area's table and closes it.
bool MakeIndex(const std::string& fileName, std::string_view expression,
               KeyMaker keyMaker = nullptr, unsigned options = 0);
// "expression" + options words such as " UNIQUE"; the file name is given separately.
bool Index_On(std::string_view expressionAndOptions, const std::string& fileName);
bool IndexOnCB(KeyMaker keyMaker, const std::string& fileName, unsigned options, int keyLength);
// Opens an existing index ("name [NOCACHE]") into slot order (1..16); an empty name
// closes every index of the area.
bool SetIndexTo(std::string_view fileAndOptions, int order = 1);
bool SetIndexToCB(std::string_view fileAndOptions, KeyMaker keyMaker, int order = 1);
bool Set_Order_To(int order);
int CurrentOrder();
bool Find(std::string_view key);
bool FindExact(std::string_view key);
bool Found();
bool Reindex();
bool SyncIndex();
void CloseIndexes();                // all indexes of the current area

struct IndexInformation {
    std::string expression;
    int keyLength = 0;
    char keyType = 'C';
    bool unique = false;
    std::int32_t recordCount = -1;  // -1 when the trailer is not valid
    std::string tableName;
};
bool IndexInfo(const std::string& fileName, IndexInformation& info);

void InstallNdx();                  // registers the index hooks with the table layer

} // namespace xbase
