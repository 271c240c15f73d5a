// Operating-system errors as the DOS codes that the engine's messages know.

#include "xbase/base/errors.h"

#include <cerrno>

namespace xbase {

namespace {

ErrorCode FileSystemError(int err)
{
    switch (err) {
    case ENOENT: return errc::kFileNotFound;
    case ENOTDIR:
    case ENAMETOOLONG:
    case ELOOP: return errc::kPathNotFound;
    case EMFILE:
    case ENFILE: return errc::kTooManyOpenFiles;
    case EACCES:
    case EPERM:
    case EROFS:
    case EISDIR:
    case ENOTEMPTY:
    case EEXIST: return errc::kAccessDenied;
    case EBADF: return errc::kInvalidHandle;
    case ENOMEM: return errc::kOutOfDosMemory;
    case ENODEV:
    case ENXIO: return errc::kInvalidDrive;
    case EXDEV: return errc::kNotSameDevice;
    case ESPIPE: return errc::kSeekError;
    default: return 0;
    }
}

// Another process holding the file or a lock on it is the DOS sharing violation. A full
// disk is the write error that DOS programs reported when a write came back short.
ErrorCode SharingOrSpaceError(int err)
{
    switch (err) {
    case EAGAIN:
#if EWOULDBLOCK != EAGAIN
    case EWOULDBLOCK:
#endif
    case EBUSY:
    case ETXTBSY: return errc::kSharingViolation;
    case EDEADLK: return errc::kLockViolation;
    case ENOLCK: return errc::kSharingBufferExceeded;
    case ENOSPC:
    case EFBIG:
#ifdef EDQUOT
    case EDQUOT:
#endif
        return errc::kDiskWriteError;
    default: return 0;
    }
}

} // namespace

// EIO and every errno without a closer DOS relative become 31 "Allgemeiner Fehler", the
// code DOS itself gave for a device that failed without saying why.
ErrorCode DosErrorFromErrno(int err)
{
    if (err == 0)
        return 0;
    if (const ErrorCode code = FileSystemError(err))
        return code;
    if (const ErrorCode code = SharingOrSpaceError(err))
        return code;
    return errc::kGeneralFailure;
}

} // namespace xbase
