#pragma once
// Judging a table file. One set of rules serves both the open, which refuses a file on the
// first fatal problem, and pelumo-db check, which lists every problem, so that the two never
// disagree about what a table is.

#include <string>
#include <vector>

#include "xbase/base/errors.h"
#include "xbase/dbf/dbf.h"

namespace xbase {

struct DbfProblem {
    std::string text;          // one German sentence for a list of problems
    bool fatal = false;        // the table cannot be opened
    ErrorCode code = 0;        // what an open reports for a fatal problem
    std::string openContext;   // and the context it reports with
};

// Reads header and field descriptors from the descriptor's open file into the descriptor
// (layout, fields, count, code page) and returns the problems in the order found. It stops
// at a fatal problem that leaves nothing further to judge; the open reports the first
// fatal one.
std::vector<DbfProblem> CheckDbfHeader(TableDescriptor& table);

// Every problem of the table file: its header as above, then the records behind it
// (count against the file's length, deletion flags, end-of-file marker). Empty when sound.
std::vector<DbfProblem> CheckDbfFile(const std::string& fileName);

} // namespace xbase
