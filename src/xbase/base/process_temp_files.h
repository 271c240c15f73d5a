#pragma once
// Temporary work files that carry the number of the process that made them. A process that
// is killed cannot remove its own; whoever works in that directory next can tell them from
// the files of a process still at work and remove them.

#include <string>

namespace xbase {

// A new empty file in directory ("" = the current one) named prefix, this process's
// number, "-", a serial number, "." and this computer's name; "" when none can be made. Its permissions are those of
// any new file, so that it can take the place of a file the user made.
std::string ProcessTempFileName(const std::string& directory, const std::string& prefix);

// Removes the files of directory named as ProcessTempFileName names them with prefix on
// this computer whose process no longer runs. Files of running processes, of other
// computers and every other file stay.
void RemoveTempFilesOfEndedProcesses(const std::string& directory, const std::string& prefix);

} // namespace xbase
