#pragma once
// An index is built beside its file under a name of its own and renamed into place once it
// is complete on disk, so that a build that fails or is killed halfway leaves the old index
// whole. The work files name their process, so that the next build can remove those of a
// killed one.

#include <string>

#include "xbase/base/os_file.h"

namespace xbase {

class NdxIndex;

// Removes what killed builds left in directory: index files never put in place and the
// runs of their sorts.
void RemoveLeftoversOfEndedBuilds(const std::string& directory);

// Writing the old index in place kept other processes out of it by the exclusive open; a
// replacement needs the same hold on the old file while the new one is built. True when
// there is no old file; false after a report.
bool HoldExistingIndex(const std::string& path, OsFile& hold);

// The file the index is built into through index.file; removed again unless it was put
// in place of target.
class NewIndexFile {
public:
    NewIndexFile(NdxIndex& index, std::string target);
    ~NewIndexFile();
    NewIndexFile(const NewIndexFile&) = delete;
    NewIndexFile& operator=(const NewIndexFile&) = delete;

    bool isOpen() const;
    // Makes the complete file durable before its name changes, so that the name holds the
    // old index or the whole new one whenever the process ends; closes it. False after a
    // report.
    bool putInPlace();

private:
    NdxIndex& index_;
    std::string target_;
    std::string path_;
    bool placed_ = false;
};

} // namespace xbase
