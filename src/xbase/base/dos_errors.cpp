// Operating-system errors as the DOS codes that the engine's messages know.

#include "xbase/base/errors.h"

#include <cerrno>

namespace xbase {

namespace {

constexpr ErrorCode kGeneralFailure = 31;

ErrorCode FileSystemError(int err)
{
    switch (err) {
    case ENOENT: return 2;
    case ENOTDIR:
    case ENAMETOOLONG:
    case ELOOP: return 3;
    case EMFILE:
    case ENFILE: return 4;
    case EACCES:
    case EPERM:
    case EROFS:
    case EISDIR:
    case ENOTEMPTY:
    case EEXIST: return 5;
    case EBADF: return 6;
    case ENOMEM: return 8;
    case ENODEV:
    case ENXIO: return 15;
    case EXDEV: return 17;
    case ESPIPE: return 25;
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
    case ETXTBSY: return 32;
    case EDEADLK: return 33;
    case ENOLCK: return 36;
    case ENOSPC:
    case EFBIG:
#ifdef EDQUOT
    case EDQUOT:
#endif
        return 101;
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
    return kGeneralFailure;
}

} // namespace xbase
