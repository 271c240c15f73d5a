#pragma once
// The engine's only door to the operating system's files: open with a sharing mode,
// positioned reads and writes, truncation, flushing and byte-range locks.
// Every failure is returned as the DOS error code the engine reports (0 = success).
// An exclusive open keeps every other process out (code 32 for them); shared opens
// coexist and coordinate with byte-range locks.

#include <cstddef>
#include <cstdint>
#include <string>

#include "xbase/base/errors.h"

namespace xbase {

enum class ShareMode { Exclusive, Shared };

class OsFile {
public:
    OsFile() = default;
    ~OsFile();
    OsFile(const OsFile&) = delete;
    OsFile& operator=(const OsFile&) = delete;
    OsFile(OsFile&& other) noexcept;
    OsFile& operator=(OsFile&& other) noexcept;

    // Opens an existing file for reading and writing.
    ErrorCode open(const std::string& path, ShareMode mode);
    // Creates the file or truncates an existing one, opened exclusively.
    ErrorCode create(const std::string& path);
    ErrorCode close();
    bool isOpen() const { return fd_ >= 0; }

    // Bytes actually transferred go to *done; a short read at the end of the file is no error.
    ErrorCode readAt(std::uint64_t offset, void* buffer, std::size_t size, std::size_t* done);
    ErrorCode writeAt(std::uint64_t offset, const void* buffer, std::size_t size, std::size_t* done);
    ErrorCode truncate(std::uint64_t size);
    ErrorCode size(std::uint64_t* size) const;
    ErrorCode flush();

    // Non-blocking byte-range locks; a range held by another process gives code 33.
    ErrorCode lockRange(std::uint64_t offset, std::uint64_t length);
    ErrorCode unlockRange(std::uint64_t offset, std::uint64_t length);

private:
    int fd_ = -1;
};

bool FileExists(const std::string& path);
ErrorCode RemoveFile(const std::string& path);
// Puts the file from in the place of the file to in one step, also for a process that ends
// abruptly: the name holds the old file or the new one, never a mix, and the new one stays
// once this returns 0. A lock held on from's file then guards to, and to's permissions
// pass to the new file. On failure to is unchanged, unless only making the directory
// entry durable failed (from is gone then).
ErrorCode ReplaceFile(const std::string& from, const std::string& to);
// Free space of the drive that holds path, in bytes (0 when unknown).
std::uint64_t FreeDiskSpace(const std::string& path);
// Name and extension without directory.
std::string BaseName(const std::string& path);
// path with ".ext" added when its last component has no extension.
std::string AddDefaultExtension(const std::string& path, const std::string& ext);
// Directory part of path ("" for none).
std::string DirName(const std::string& path);
// The file path leads to through symbolic links; path itself when it is none or cannot be
// followed.
std::string LinkTarget(const std::string& path);
// A unique file name in directory ("" = current one), starting with prefix. The file is
// created empty so that nobody else takes the name; "" when that is impossible.
std::string TempFileName(const std::string& directory, const std::string& prefix);

// Test seam simulating a full disk: after `bytes` more bytes have been written through any
// OsFile in this process, a write transfers only what still fits and fails with the code of
// a full disk. ClearWriteFailure() makes the disk endless again.
void FailWritesAfter(std::uint64_t bytes);
void ClearWriteFailure();

} // namespace xbase
