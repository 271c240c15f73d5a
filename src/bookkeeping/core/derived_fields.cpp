/*
 * Resolves every field one recalculation run uses into typed handles, once per run, and keeps the
 * tariff's fields with them.
 */
#include "bookkeeping/core/derived_fields.h"

#include "bookkeeping/core/reading_schema.h"

namespace bookkeeping {

using Kind = xbase::TTzODbf::FieldKind;

// Members initialise in declaration order, which these initialisers follow, so reordering the
// members changes which missing field is reported first. The second argument names the by-name
// access whose message a failure repeats.
DerivedFields::DerivedFields(xbase::TTzODbf& table)
    : datum(table.Resolve<Kind::Date>(field::kDatum, "GetDField")),
      zaehlNeu(table.Resolve<Kind::Long>(field::kZaehlNeu, "GetLongField")),
      waehrung(table.Resolve<Kind::Character>(field::kWaehrung, "GetCField")),
      zaehlAlt(table.Resolve<Kind::Long>(field::kZaehlAlt, "SetLongField")),
      monat(table.Resolve<Kind::Character>(field::kMonat, "SetCField")),
      wTag(table.Resolve<Kind::Character>(field::kWTag, "SetCField")),
      verbrauchM(table.Resolve<Kind::Long>(field::kVerbrauchM, "SetLongField")),
      verbrauchG(table.Resolve<Kind::Long>(field::kVerbrauchG, "SetLongField")),
      betragM(table.Resolve<Kind::Real>(field::kBetragM, "SetRealField")),
      betragG(table.Resolve<Kind::Real>(field::kBetragG, "SetRealField")),
      bezahlt(table.Resolve<Kind::Real>(field::kBezahlt, "SetRealField")),
      ableseNr(table.Resolve<Kind::Long>(field::kAbleseNr, "GetLongField")),
      tariff(table)
{
}

} // namespace bookkeeping
