#pragma once
// A run of record changes written in large blocks. Every change of an exclusive table is
// collected in memory while its command runs and reaches the file when the command ends,
// together with the header count after appends, so that a process killed after a command
// returned loses nothing. While a DeferredWrites lives, commands leave their changes
// collected; its end writes them for every work area. A run over thousands of records so
// costs a few large writes instead of one per record.

#include "xbase/table/table.h"

namespace xbase {

class DeferredWrites {
public:
    DeferredWrites();
    ~DeferredWrites();
    DeferredWrites(const DeferredWrites&) = delete;
    DeferredWrites& operator=(const DeferredWrites&) = delete;

    // Writes what was collected and completes the files; false when a write failed (the
    // failure is reported). The outermost one writes, inner ones leave it to it.
    bool finish();

private:
    bool finished_ = false;
};

// Whether a DeferredWrites is alive.
bool WritesDeferred();

// The record changes of one command on an area: collected from construction, written and
// completed by end() (or the destructor) unless writes are deferred.
class CommandWrites {
public:
    explicit CommandWrites(WorkArea& area);
    ~CommandWrites();
    CommandWrites(const CommandWrites&) = delete;
    CommandWrites& operator=(const CommandWrites&) = delete;

    // False when a collected write failed (reported).
    bool end();

private:
    WorkArea& area_;
    bool ended_ = false;
};

} // namespace xbase
