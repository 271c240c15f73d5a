#pragma once
// The navigator's connection to its table: passes activation, record moves and edit-state
// changes on to the navigator, and answers where the current record stands.

#include "xbase/component/tz_data_link.h"

namespace pelumo {

class TTzNavigator;

// Where the current record stands among the visible records of the table.
struct RecordPlace {
    bool atBeginning = true;   // no visible record before the current one
    bool atEnd = true;         // no visible record after the current one
};

class TNavDataLink : public xbase::TTzDataLink {
public:
    explicit TNavDataLink(TTzNavigator& navigator) : navigator_(navigator) {}

    void DataEvent(xbase::TzDataEvent event, xbase::TTzField* field) override;

    bool Active() const;
    bool Editing() const;
    // The engine's end-of-file flags alone do not mark the first and the last record (a
    // table stands on its first record after GoTop without its beginning flag), so the
    // link looks one record to each side and comes back.
    RecordPlace Place() const;

private:
    TTzNavigator& navigator_;
};

} // namespace pelumo
