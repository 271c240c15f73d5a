/*
 * Connects a TTzEdit to the field data link. Field and active changes clear the modified flag and
 * reload the edit. A request to update the field writes the edit's text only when the flag is set.
 */
#include "controls/tz_edit_data_link.h"

#include "controls/tz_edit.h"
#include "xbase/component/tz_data_source.h"

namespace pelumo {

bool TTzEditDataLink::Editing() const
{
    if (DataSource() == nullptr)
        return false;
    const auto state = DataSource()->DataSet().State();
    return state == xbase::TzDataSetState::Edit || state == xbase::TzDataSetState::Insert;
}

bool TTzEditDataLink::Edit()
{
    if (ReadOnly || DataSource() == nullptr || !DataSource()->DataSet().Active() || Field() == nullptr)
        return false;
    // A record already in Edit or Insert state counts as success without calling Edit again.
    return Editing() || DataSource()->DataSet().Edit();
}

void TTzEditDataLink::UpdateRecord()
{
    if (modified_ && Field() != nullptr)
        UpdateFieldFromControl();
}

void TTzEditDataLink::FieldValueChanged()
{
    modified_ = false;
    edit_.DataChange();
}

void TTzEditDataLink::UpdateFieldFromControl()
{
    if (!modified_)
        return;
    // The flag is cleared before writing, so a refused text is not written again on the next
    // request unless the user changes it.
    modified_ = false;
    edit_.UpdateData();
}

void TTzEditDataLink::ActiveChanged()
{
    modified_ = false;
    edit_.DataChange();
}

} // namespace pelumo
