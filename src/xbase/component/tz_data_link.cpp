/*
 * Turns the source's data events into overridable hooks for the control. The field link narrows
 * record events to its own field, which it looks up by name in the open data set on every call.
 */
#include "xbase/component/tz_data_link.h"

#include "xbase/component/tz_data_set.h"
#include "xbase/component/tz_data_source.h"

namespace xbase {

TTzDataLink::~TTzDataLink()
{
    // Detaching takes this link out of the source's list, so the source cannot call it after it is
    // destroyed.
    SetDataSource(nullptr);
}

void TTzDataLink::SetDataSource(TTzDataSource* source)
{
    if (source_ == source)
        return;
    if (source_)
        source_->RemoveLink(this);
    // AddLink and RemoveLink set source_ themselves, so this method never assigns it.
    if (source)
        source->AddLink(this);
}

void TTzDataLink::DataEvent(TzDataEvent event, TTzField* field)
{
    switch (event) {
    case TzDataEvent::RecordChanged:
        RecordChanged(nullptr);
        break;
    case TzDataEvent::FieldChanged:
        RecordChanged(field);
        break;
    case TzDataEvent::UpdateRecord:
        UpdateData();
        break;
    case TzDataEvent::StateChanged:
        StateChanged();
        break;
    case TzDataEvent::ActiveChanged:
        ActiveChanged();
        break;
    }
}

TTzField* TTzFieldDataLink::Field() const
{
    if (!DataSource())
        return nullptr;
    return DataSource()->DataSet().FieldByName(dataField_);
}

void TTzFieldDataLink::RecordChanged(TTzField* field)
{
    // nullptr means the whole record changed, so every field link refreshes; otherwise only the
    // link bound to that field does.
    if (field == nullptr || field == Field())
        FieldValueChanged();
}

void TTzFieldDataLink::UpdateData()
{
    if (Field())
        UpdateFieldFromControl();
}

} // namespace xbase
