#pragma once
// The codes the engine reports, named once. The numbers are those of DOS and of the dBASE
// libraries whose messages users and other programs know (see the message table in
// error_messages.cpp); they never change.

#include <cstdint>

namespace xbase {

using ErrorCode = std::uint16_t;

namespace errc {

// DOS codes, as the file module maps the system's errors onto them.
inline constexpr ErrorCode kFileNotFound = 2;
inline constexpr ErrorCode kPathNotFound = 3;
inline constexpr ErrorCode kTooManyOpenFiles = 4;
inline constexpr ErrorCode kAccessDenied = 5;
inline constexpr ErrorCode kInvalidHandle = 6;
inline constexpr ErrorCode kOutOfDosMemory = 8;
inline constexpr ErrorCode kInvalidDrive = 15;
inline constexpr ErrorCode kNotSameDevice = 17;
inline constexpr ErrorCode kSeekError = 25;
inline constexpr ErrorCode kWriteFault = 29;
inline constexpr ErrorCode kGeneralFailure = 31;
inline constexpr ErrorCode kSharingViolation = 32;
inline constexpr ErrorCode kLockViolation = 33;
inline constexpr ErrorCode kSharingBufferExceeded = 36;

// Runtime file errors.
inline constexpr ErrorCode kDiskReadError = 100;
inline constexpr ErrorCode kDiskWriteError = 101;
inline constexpr ErrorCode kFileNotOpen = 103;

// Table engine.
inline constexpr ErrorCode kNotATable = 210;
inline constexpr ErrorCode kInvalidField = 211;
inline constexpr ErrorCode kOutOfRange = 212;
inline constexpr ErrorCode kUnexpectedEnd = 213;
inline constexpr ErrorCode kAlreadyInUse = 214;
inline constexpr ErrorCode kNoTableOpen = 215;
inline constexpr ErrorCode kOutOfMemory = 217;
inline constexpr ErrorCode kInvalidParameter = 220;
inline constexpr ErrorCode kIndexNotOpen = 221;
inline constexpr ErrorCode kDamagedIndex = 222;
inline constexpr ErrorCode kCyclicRelation = 224;
inline constexpr ErrorCode kDiskFull = 227;
inline constexpr ErrorCode kInternalError = 254;
inline constexpr ErrorCode kInvalidBufferSize = 266;
inline constexpr ErrorCode kExpressionTooLong = 300;

// Expression parser.
inline constexpr ErrorCode kFirstParserError = 350;
inline constexpr ErrorCode kExpressionSyntax = 351;
inline constexpr ErrorCode kWorkPoolOverflow = 354;
inline constexpr ErrorCode kUnknownDataType = 356;
inline constexpr ErrorCode kDivisionByZero = 358;
inline constexpr ErrorCode kLastParserError = 363;

// Table component and locks.
inline constexpr ErrorCode kInvalidOperation = 1103;
inline constexpr ErrorCode kRecordNotLocked = 1200;
inline constexpr ErrorCode kFileNotLocked = 1201;
inline constexpr ErrorCode kSemaphoreError = 1202;
inline constexpr ErrorCode kFirstNetworkError = 1203;
inline constexpr ErrorCode kLastNetworkError = 1299;

} // namespace errc
} // namespace xbase
