#pragma once
// Serialises index changes between processes that share a table. The semaphore is a
// small file beside the table (name of the table with the extension ".sem"); byte 0 is
// locked while a process changes the index. Reads and locks are counted so that an
// unbalanced release is reported. Actions: LOGIN, LOGOUT, INCREAD, DECREAD,
// LOCKSEMAPHORE, UNLOCKSEMAPHORE.

#include <string>

#include "xbase/base/os_file.h"

namespace xbase {

enum class SemaphoreAction { Login, Logout, IncRead, DecRead, LockSemaphore, UnlockSemaphore };

class IndexSemaphore {
public:
    explicit IndexSemaphore(std::string tablePath);
    ~IndexSemaphore();
    IndexSemaphore(const IndexSemaphore&) = delete;
    IndexSemaphore& operator=(const IndexSemaphore&) = delete;

    bool act(SemaphoreAction action);
    const std::string& fileName() const { return fileName_; }
    static std::string SemaphoreFileFor(const std::string& tablePath);

private:
    bool login();
    bool lockWithTimeout();

    std::string fileName_;
    OsFile file_;
    int readers_ = 0;
    int locks_ = 0;
};

} // namespace xbase
