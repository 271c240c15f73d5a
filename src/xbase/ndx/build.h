#pragma once
// Building an index file in one pass from keys in ascending order: leaves are filled
// completely, every written node enters its parent with its highest key, and a closing
// pass links the partly filled nodes of each level through their right-most slots.

#include <cstdint>
#include <string>
#include <vector>

#include "xbase/ndx/file.h"
#include "xbase/base/os_file.h"

namespace xbase {

class NdxTreeWriter {
public:
    NdxTreeWriter(OsFile& file, const NdxAnchor& anchor, std::string fileName);

    bool add(const std::uint8_t* key, std::uint32_t recNo);
    // Writes what is left; root and nextFree are valid afterwards.
    bool finish();
    std::uint32_t root() const { return root_; }
    std::uint32_t nextFree() const { return nextBlock_; }

private:
    struct Level {
        NdxNode node;
        std::string highest;
    };
    bool write(NdxNode& node, std::uint32_t& block);
    bool passUp(std::size_t level, std::uint32_t block, const std::string& highest);
    Level& level(std::size_t n);

    OsFile& file_;
    std::string fileName_;
    int keyLength_;
    int entrySize_;
    int maxKeys_;
    std::uint32_t nextBlock_ = 1;
    std::uint32_t root_ = 1;
    std::vector<Level> levels_;
};

// Key bytes <-> bytes that sort in key order under memcmp (numbers by value).
std::string OrderedKeyBytes(char typeLetter, const std::string& key);
std::string StoredKeyBytes(char typeLetter, const std::uint8_t* ordered, int keyLength);

} // namespace xbase
