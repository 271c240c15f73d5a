#pragma once
// The fields a recalculation reads and writes for every reading, resolved once per run.

#include "bookkeeping/core/tariff.h"
#include "xbase/component/tz_odbf.h"

namespace bookkeeping {

struct DerivedFields {
    // Resolved in the order the run first touches them, so that a table lacking one of them
    // fails with the same message as the access by name.
    explicit DerivedFields(xbase::TTzODbf& table);

    xbase::TTzODbf::DateField datum;
    xbase::TTzODbf::LongField zaehlNeu;
    xbase::TTzODbf::CharacterField waehrung;
    xbase::TTzODbf::LongField zaehlAlt;
    xbase::TTzODbf::CharacterField monat, wTag;
    xbase::TTzODbf::LongField verbrauchM, verbrauchG;
    xbase::TTzODbf::RealField betragM, betragG, bezahlt;
    xbase::TTzODbf::LongField ableseNr;
    TariffFields tariff;
};

} // namespace bookkeeping
