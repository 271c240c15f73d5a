/*
 * A nesting counter shared by all DeferredWrites tells whether collected table writes must wait;
 * only the outermost finish writes every open area that is still collecting. CommandWrites starts
 * collecting on its area and ends it on end() or in its destructor, unless a deferral is alive,
 * which leaves the writing to that deferral.
 */
#include "xbase/table/deferred_writes.h"

namespace xbase {

namespace {

int deferralDepth = 0;

// Every open area whose changes are still collected: written and completed.
bool EndCollectingEverywhere()
{
    bool written = true;
    for (int n = 1; n <= kWorkAreaCount; ++n) {
        TableDescriptor& table = Area(n).table;
        if (table.isOpen() && table.writeBehind.collecting)
            written = EndCollectingDbfWrites(table) && written;
    }
    return written;
}

} // namespace

DeferredWrites::DeferredWrites() { ++deferralDepth; }

DeferredWrites::~DeferredWrites() { finish(); }

bool DeferredWrites::finish()
{
    if (finished_)
        return true;
    finished_ = true;
    return --deferralDepth > 0 || EndCollectingEverywhere();
}

bool WritesDeferred() { return deferralDepth > 0; }

CommandWrites::CommandWrites(WorkArea& area) : area_(area) { CollectDbfWrites(area.table); }

CommandWrites::~CommandWrites() { end(); }

bool CommandWrites::end()
{
    if (ended_ || WritesDeferred())
        return true;
    ended_ = true;
    return EndCollectingDbfWrites(area_.table);
}

} // namespace xbase
