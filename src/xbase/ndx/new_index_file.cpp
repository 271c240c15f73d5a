/*
 * Builds a new index into a work file named after this process in the target's directory, and
 * replaces the target only once that file is flushed, so the old index stays whole until then. The
 * destructor removes the work file unless it was put in place. HoldExistingIndex opens an existing
 * target exclusively for the length of the build. RemoveLeftoversOfEndedBuilds clears work files
 * and sort runs left by processes that have ended.
 */
#include "xbase/ndx/new_index_file.h"

#include "xbase/base/errors.h"
#include "xbase/base/process_temp_files.h"
#include "xbase/ndx/index.h"
#include "xbase/ndx/sort.h"

namespace xbase {

namespace {

// Hidden and without the index extension, so that nobody takes a left-over one for an index.
constexpr const char* kNewIndexPrefix = ".pelumo-ndx-";

} // namespace

void RemoveLeftoversOfEndedBuilds(const std::string& directory)
{
    RemoveTempFilesOfEndedProcesses(directory, kNewIndexPrefix);
    RemoveTempFilesOfEndedProcesses(directory, kSortRunPrefix);
}

bool HoldExistingIndex(const std::string& path, OsFile& hold)
{
    if (!FileExists(path))
        return true;
    if (const ErrorCode rc = hold.open(path, ShareMode::Exclusive); rc != 0) {
        ReportError(rc, "Datei nicht geöffnet " + path + " [MakeIndex]");
        return false;
    }
    return true;
}

NewIndexFile::NewIndexFile(NdxIndex& index, std::string target)
    : index_(index), target_(std::move(target)), path_(ProcessTempFileName(DirName(target_), kNewIndexPrefix))
{
    // An empty path means no work file name could be made; the failure is only reported, so
    // callers must check isOpen before writing.
    if (path_.empty() || index_.file.create(path_) != 0)
        ReportError(errc::kIndexNotOpen, "Datei nicht geöffnet " + target_ + " [MakeIndex]");
}

NewIndexFile::~NewIndexFile()
{
    if (placed_ || path_.empty())
        return;
    index_.file.close();
    RemoveFile(path_);
}

bool NewIndexFile::isOpen() const
{
    return index_.file.isOpen();
}

bool NewIndexFile::putInPlace()
{
    if (const ErrorCode rc = index_.file.flush(); rc != 0) {
        ReportError(rc, "Fehler beim Schreiben der Index-Datei: " + target_ + " [Flush]");
        return false;
    }
    if (const ErrorCode rc = ReplaceFile(path_, target_); rc != 0) {
        ReportError(rc, "Index-Datei kann nicht ersetzt werden: " + target_ + " [MakeIndex]");
        return false;
    }
    // Set before closing because the rename has already happened: even if close fails, the
    // destructor must not delete the file that now carries the target's name.
    placed_ = true;
    return index_.close();
}

} // namespace xbase
