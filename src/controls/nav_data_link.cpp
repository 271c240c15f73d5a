#include "controls/nav_data_link.h"

#include "controls/tz_navigator.h"
#include "xbase/component/tz_data_source.h"
#include "xbase/table/table.h"

namespace pelumo {

namespace {

// Looks one visible record back from the current one and returns to it.
bool NoVisibleRecordBefore(std::int32_t current)
{
    xbase::SKIP(-1);
    const bool none = xbase::dBOF() || xbase::dEOF();
    xbase::GO(current);
    return none;
}

bool NoVisibleRecordAfter(std::int32_t current)
{
    xbase::SKIP(1);
    const bool none = xbase::dEOF();
    xbase::GO(current);
    return none;
}

// Standing behind the last record: is there any visible record to go back to?
bool AnyVisibleRecordBeforeEnd()
{
    xbase::SKIP(-1);
    const bool found = !xbase::dEOF();
    if (found) {
        xbase::GoBottom();
        xbase::SKIP(1);
    }
    return found;
}

} // namespace

void TNavDataLink::DataEvent(xbase::TzDataEvent event, xbase::TTzField*)
{
    switch (event) {
    case xbase::TzDataEvent::ActiveChanged:
        navigator_.ActiveChanged();
        break;
    case xbase::TzDataEvent::RecordChanged:
        navigator_.DataChanged();
        break;
    case xbase::TzDataEvent::StateChanged:
        navigator_.EditingChanged();
        break;
    case xbase::TzDataEvent::FieldChanged:
    case xbase::TzDataEvent::UpdateRecord:
        break;
    }
}

bool TNavDataLink::Active() const
{
    return DataSource() != nullptr && DataSource()->DataSet().Active();
}

bool TNavDataLink::Editing() const
{
    const auto state = DataSource()->DataSet().State();
    return state == xbase::TzDataSetState::Edit || state == xbase::TzDataSetState::Insert;
}

RecordPlace TNavDataLink::Place() const
{
    DataSource()->SelectOwnArea("Navigator");
    if (xbase::RecCount() < 1)
        return {};
    if (xbase::dEOF())
        return {!AnyVisibleRecordBeforeEnd(), true};
    const std::int32_t current = xbase::RecNo();
    const bool atBeginningFlag = xbase::dBOF();
    const RecordPlace place{NoVisibleRecordBefore(current), NoVisibleRecordAfter(current)};
    // A walk backwards stops on the beginning flag, which the look around cleared: set it
    // again by the step back that the first record refuses.
    if (atBeginningFlag && place.atBeginning)
        xbase::SKIP(-1);
    return place;
}

} // namespace pelumo
