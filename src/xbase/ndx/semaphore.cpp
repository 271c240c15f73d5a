/*
 * Coordinates index changes between processes through a lock on byte 0 of a file named after the
 * table with the extension .sem. Login creates the file when it is missing and opens it shared.
 * LockSemaphore nests: it takes the byte lock only at the first level and UnlockSemaphore releases
 * it when the count returns to zero. Reader counts only check that increments and decrements
 * balance. Logout drops any held lock, resets both counts and closes; the destructor logs out a
 * file that is still open.
 */
#include "xbase/ndx/semaphore.h"

#include <chrono>
#include <filesystem>
#include <thread>

#include "xbase/base/errors.h"

namespace xbase {

namespace {

constexpr auto kLockTimeout = std::chrono::seconds(10);
constexpr auto kRetryPause = std::chrono::milliseconds(50);

} // namespace

std::string IndexSemaphore::SemaphoreFileFor(const std::string& tablePath)
{
    return std::filesystem::path(tablePath).replace_extension(".sem").string();
}

IndexSemaphore::IndexSemaphore(std::string tablePath) : fileName_(SemaphoreFileFor(tablePath)) {}

IndexSemaphore::~IndexSemaphore()
{
    if (file_.isOpen())
        act(SemaphoreAction::Logout);
}

bool IndexSemaphore::login()
{
    if (file_.isOpen())
        return true;
    if (!FileExists(fileName_)) {
        // The result of creation is not checked here; the open that follows reports when the file
        // is still unusable.
        OsFile creator;
        creator.create(fileName_);
        creator.close();
    }
    const ErrorCode rc = file_.open(fileName_, ShareMode::Shared);
    if (rc != 0) {
        ReportError(errc::kSemaphoreError, "Semaphore-Datei " + fileName_ + " [LOGIN]");
        return false;
    }
    return true;
}

// Retries every 50 ms until 10 seconds have passed; the report carries the result code of the last
// attempt.
bool IndexSemaphore::lockWithTimeout()
{
    const auto deadline = std::chrono::steady_clock::now() + kLockTimeout;
    ErrorCode rc = 0;
    for (;;) {
        rc = file_.lockRange(0, 1);
        if (rc == 0)
            return true;
        if (std::chrono::steady_clock::now() >= deadline)
            break;
        std::this_thread::sleep_for(kRetryPause);
    }
    ReportError(errc::kSemaphoreError, "10 second timeout: Cannot lock index semaphore file: " + fileName_ +
                                     "\r\nPossible cause: Network lock limit exceeded\r\n" + " Lock result code: " +
                                     std::to_string(rc));
    return false;
}

bool IndexSemaphore::act(SemaphoreAction action)
{
    switch (action) {
    case SemaphoreAction::Login:
        return login();
    case SemaphoreAction::Logout:
        if (locks_ > 0)
            file_.unlockRange(0, 1);
        locks_ = readers_ = 0;
        return file_.close() == 0;
    // Registering a reader only makes sure the file is open; it takes no byte lock.
    case SemaphoreAction::IncRead:
        ++readers_;
        return login();
    case SemaphoreAction::DecRead:
        if (readers_ <= 0) {
            ReportError(errc::kSemaphoreError, "Unbalanced IncRead/DecRead for semaphore file: " + fileName_ +
                                             " Non-symmetrical Lock-Unlock [SetReadSemaphoreProc]");
            return false;
        }
        --readers_;
        return true;
    case SemaphoreAction::LockSemaphore:
        if (!login())
            return false;
        // A nested lock only raises the count, because this process already holds the byte.
        if (locks_ > 0 || lockWithTimeout()) {
            ++locks_;
            return true;
        }
        return false;
    case SemaphoreAction::UnlockSemaphore:
        if (locks_ <= 0) {
            ReportError(errc::kSemaphoreError, "Unbalanced Lock/Unlock for semaphore file: " + fileName_ +
                                             " Non-symmetrical Lock-Unlock [SetLockSemaphoreProc]");
            return false;
        }
        if (--locks_ == 0)
            file_.unlockRange(0, 1);
        return true;
    }
    return false;
}

} // namespace xbase
