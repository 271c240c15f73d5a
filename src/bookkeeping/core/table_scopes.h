#pragma once
// Scopes around a walk over the table: the screen controls kept still, every reading seen
// whatever filter is set, the current record put back.

#include <cstdint>

#include "xbase/component/tz_odbf.h"

namespace bookkeeping {

class SuspendedLinks {
public:
    explicit SuspendedLinks(xbase::TTzODbf& table) : table_(table) { table_.DisableControls(); }
    ~SuspendedLinks() { table_.EnableControls(); }
    SuspendedLinks(const SuspendedLinks&) = delete;
    SuspendedLinks& operator=(const SuspendedLinks&) = delete;

private:
    xbase::TTzODbf& table_;
};

class WholeFile {
public:
    explicit WholeFile(xbase::TTzODbf& table) : table_(table), filter_(table.LiftFilter()) {}
    ~WholeFile() { table_.PutBackFilter(std::move(filter_)); }
    WholeFile(const WholeFile&) = delete;
    WholeFile& operator=(const WholeFile&) = delete;

private:
    xbase::TTzODbf& table_;
    xbase::TTzODbf::LiftedFilter filter_;
};

// Goes back to the record that was current, or to the last one when it is gone.
class KeptPosition {
public:
    explicit KeptPosition(xbase::TTzODbf& table) : table_(table), recNo_(table.RecNo()) {}
    ~KeptPosition()
    {
        if (recNo_ >= 1 && recNo_ <= table_.RecCount())
            table_.Go(recNo_);
        else
            table_.GoBottom();
    }
    KeptPosition(const KeptPosition&) = delete;
    KeptPosition& operator=(const KeptPosition&) = delete;

private:
    xbase::TTzODbf& table_;
    std::int32_t recNo_;
};

} // namespace bookkeeping
