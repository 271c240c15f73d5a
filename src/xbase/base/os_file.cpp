// POSIX implementation of the engine's file door. This is the one place in the engine that
// talks to the operating system directly.

#include "xbase/base/os_file.h"

#include <cerrno>
#include <cstdlib>
#include <filesystem>
#include <optional>
#include <vector>

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <sys/statvfs.h>
#include <unistd.h>

namespace xbase {

namespace {

// Bytes still allowed to reach the disk before the simulated full disk (tests only).
std::optional<std::uint64_t> writeBudget;

ErrorCode LastOsError() { return DosErrorFromErrno(errno); }

bool IsWouldBlock(int err) { return err == EWOULDBLOCK || err == EAGAIN; }

// Whole-file sharing between processes (and between two opens in this process):
// an exclusive holder keeps every other open out.
ErrorCode TakeShareLock(int fd, ShareMode mode)
{
    const int operation = (mode == ShareMode::Exclusive ? LOCK_EX : LOCK_SH) | LOCK_NB;
    while (::flock(fd, operation) != 0) {
        if (errno == EINTR)
            continue;
        return IsWouldBlock(errno) ? errc::kSharingViolation : LastOsError();
    }
    return 0;
}

// True while path names the file fd refers to.
bool StillNamedBy(int fd, const std::string& path)
{
    struct stat opened {};
    struct stat named {};
    return ::fstat(fd, &opened) == 0 && ::stat(path.c_str(), &named) == 0 && opened.st_dev == named.st_dev &&
           opened.st_ino == named.st_ino;
}

// A file can be replaced by rename between our open and our lock (a Pack of another
// process puts the packed table in place that way while it holds both files). The lock
// then guards a file nobody uses any more, so the name is opened again.
constexpr int kReplacedRetries = 100;

ErrorCode OpenLocked(const std::string& path, int flags, ShareMode mode, int* fd)
{
    for (int attempt = 0;; ++attempt) {
        const int opened = ::open(path.c_str(), flags | O_CLOEXEC, 0666);
        if (opened < 0)
            return LastOsError();
        if (const ErrorCode code = TakeShareLock(opened, mode); code != 0) {
            ::close(opened);
            return code;
        }
        if (StillNamedBy(opened, path) || attempt == kReplacedRetries) {
            *fd = opened;
            return 0;
        }
        ::close(opened);
    }
}

ErrorCode SyncDirectoryOf(const std::string& path)
{
    const std::string parent = std::filesystem::path(path).parent_path().string();
    const int fd = ::open(parent.empty() ? "." : parent.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0)
        return LastOsError();
    // Some file systems cannot sync a directory; they keep their entries safe on their own.
    const bool synced = ::fsync(fd) == 0 || errno == EINVAL;
    const ErrorCode code = synced ? 0 : LastOsError();
    ::close(fd);
    return code;
}

// Record locks belong to the open file where the system supports it, so that two opens
// of one table inside this process exclude each other just as two processes do.
int RangeLockCommand()
{
#ifdef F_OFD_SETLK
    return F_OFD_SETLK;
#else
    return F_SETLK;
#endif
}

ErrorCode SetRangeLock(int fd, short type, std::uint64_t offset, std::uint64_t length)
{
    struct flock lock {};
    lock.l_type = type;
    lock.l_whence = SEEK_SET;
    lock.l_start = static_cast<off_t>(offset);
    lock.l_len = static_cast<off_t>(length);
    lock.l_pid = 0;
    while (::fcntl(fd, RangeLockCommand(), &lock) != 0) {
        if (errno == EINTR)
            continue;
        return (IsWouldBlock(errno) || errno == EACCES) ? errc::kLockViolation : LastOsError();
    }
    return 0;
}

// How many of size bytes the simulated disk still takes; writes beyond fail as a full disk.
std::size_t AllowedWriteSize(std::size_t size)
{
    if (!writeBudget || *writeBudget >= size)
        return size;
    return static_cast<std::size_t>(*writeBudget);
}

void ChargeWriteBudget(std::size_t written)
{
    if (writeBudget)
        *writeBudget -= written;
}

} // namespace

void FailWritesAfter(std::uint64_t bytes) { writeBudget = bytes; }
void ClearWriteFailure() { writeBudget.reset(); }

OsFile::~OsFile() { close(); }

OsFile::OsFile(OsFile&& other) noexcept : fd_(other.fd_) { other.fd_ = -1; }

OsFile& OsFile::operator=(OsFile&& other) noexcept
{
    if (this != &other) {
        close();
        fd_ = other.fd_;
        other.fd_ = -1;
    }
    return *this;
}

ErrorCode OsFile::open(const std::string& path, ShareMode mode)
{
    close();
    return OpenLocked(path, O_RDWR, mode, &fd_);
}

ErrorCode OsFile::create(const std::string& path)
{
    close();
    // Truncate only once the lock is held, so a file another process uses stays intact.
    if (const ErrorCode code = OpenLocked(path, O_RDWR | O_CREAT, ShareMode::Exclusive, &fd_); code != 0)
        return code;
    return truncate(0);
}

ErrorCode OsFile::close()
{
    if (fd_ < 0)
        return 0;
    const int result = ::close(fd_);
    fd_ = -1;
    return result == 0 ? 0 : LastOsError();
}

ErrorCode OsFile::readAt(std::uint64_t offset, void* buffer, std::size_t size, std::size_t* done)
{
    auto* bytes = static_cast<unsigned char*>(buffer);
    std::size_t total = 0;
    while (total < size) {
        const ssize_t got = ::pread(fd_, bytes + total, size - total, static_cast<off_t>(offset + total));
        if (got < 0 && errno == EINTR)
            continue;
        if (got < 0) {
            *done = total;
            return LastOsError();
        }
        if (got == 0)
            break;
        total += static_cast<std::size_t>(got);
    }
    *done = total;
    return 0;
}

ErrorCode OsFile::writeAt(std::uint64_t offset, const void* buffer, std::size_t size, std::size_t* done)
{
    const auto* bytes = static_cast<const unsigned char*>(buffer);
    const std::size_t allowed = AllowedWriteSize(size);
    std::size_t total = 0;
    while (total < allowed) {
        const ssize_t put = ::pwrite(fd_, bytes + total, allowed - total, static_cast<off_t>(offset + total));
        if (put < 0 && errno == EINTR)
            continue;
        if (put < 0) {
            *done = total;
            ChargeWriteBudget(total);
            return LastOsError();
        }
        total += static_cast<std::size_t>(put);
    }
    *done = total;
    ChargeWriteBudget(total);
    return total < size ? DosErrorFromErrno(ENOSPC) : 0;
}

ErrorCode OsFile::truncate(std::uint64_t size)
{
    while (::ftruncate(fd_, static_cast<off_t>(size)) != 0) {
        if (errno != EINTR)
            return LastOsError();
    }
    return 0;
}

ErrorCode OsFile::size(std::uint64_t* size) const
{
    struct stat info {};
    if (::fstat(fd_, &info) != 0)
        return LastOsError();
    *size = static_cast<std::uint64_t>(info.st_size);
    return 0;
}

ErrorCode OsFile::flush() { return ::fsync(fd_) == 0 ? 0 : LastOsError(); }

ErrorCode OsFile::lockRange(std::uint64_t offset, std::uint64_t length)
{
    return SetRangeLock(fd_, F_WRLCK, offset, length);
}

ErrorCode OsFile::unlockRange(std::uint64_t offset, std::uint64_t length)
{
    return SetRangeLock(fd_, F_UNLCK, offset, length);
}

bool FileExists(const std::string& path)
{
    struct stat info {};
    return ::stat(path.c_str(), &info) == 0 && S_ISREG(info.st_mode);
}

ErrorCode RemoveFile(const std::string& path) { return ::unlink(path.c_str()) == 0 ? 0 : LastOsError(); }

ErrorCode ReplaceFile(const std::string& from, const std::string& to)
{
    // The file keeps the permissions its users gave it, whatever the new one was made with.
    struct stat old {};
    if (::stat(to.c_str(), &old) == 0 && ::chmod(from.c_str(), old.st_mode & 07777) != 0)
        return LastOsError();
    if (::rename(from.c_str(), to.c_str()) != 0)
        return LastOsError();
    return SyncDirectoryOf(to);
}

std::uint64_t FreeDiskSpace(const std::string& path)
{
    struct statvfs info {};
    if (::statvfs(path.c_str(), &info) != 0) {
        const std::string directory = DirName(path).empty() ? "." : DirName(path);
        if (::statvfs(directory.c_str(), &info) != 0)
            return 0;
    }
    return static_cast<std::uint64_t>(info.f_bavail) * info.f_frsize;
}

std::string BaseName(const std::string& path) { return std::filesystem::path(path).filename().string(); }

std::string AddDefaultExtension(const std::string& path, const std::string& ext)
{
    if (std::filesystem::path(path).filename().has_extension())
        return path;
    const bool dotted = !ext.empty() && ext.front() == '.';
    return path + (dotted ? ext : "." + ext);
}

std::string DirName(const std::string& path) { return std::filesystem::path(path).parent_path().string(); }

std::string LinkTarget(const std::string& path)
{
    std::error_code failed;
    if (!std::filesystem::is_symlink(path, failed))
        return path;
    const std::filesystem::path target = std::filesystem::canonical(path, failed);
    return failed ? path : target.string();
}

std::string TempFileName(const std::string& directory, const std::string& prefix)
{
    const std::filesystem::path base = directory.empty() ? std::filesystem::path(".") : std::filesystem::path(directory);
    std::string pattern = (base / (prefix + "XXXXXX")).string();
    std::vector<char> name(pattern.begin(), pattern.end());
    name.push_back('\0');
    const int fd = ::mkstemp(name.data());
    if (fd < 0)
        return {};
    ::close(fd);
    return std::string(name.data());
}

} // namespace xbase
