/*
 * Keeps the list of attached data links and passes data events to them unless a nesting counter
 * has disabled controls. Both sides of a link stay in step: AddLink and RemoveLink update the list
 * and the link's source_ together, and the destructor clears source_ on each link still attached.
 */
#include "xbase/component/tz_data_source.h"

#include <algorithm>

namespace xbase {

TTzDataSource::~TTzDataSource()
{
    for (TTzDataLink* link : links_)
        link->source_ = nullptr;
}

void TTzDataSource::AddLink(TTzDataLink* link)
{
    // Adding a link to its current source again does nothing, so no link is listed twice.
    if (!link || link->source_ == this)
        return;
    if (link->source_)
        link->source_->RemoveLink(link);
    links_.push_back(link);
    link->source_ = this;
}

void TTzDataSource::RemoveLink(TTzDataLink* link)
{
    const auto it = std::find(links_.begin(), links_.end(), link);
    if (it == links_.end())
        return;
    links_.erase(it);
    link->source_ = nullptr;
}

void TTzDataSource::DisableControls()
{
    ++disableCount_;
}

void TTzDataSource::EnableControls()
{
    // Surplus enables are ignored, so the counter never drops below zero.
    if (disableCount_ == 0)
        return;
    // Only the call that brings the count back to zero refreshes the links, and only while the
    // table is open.
    if (--disableCount_ == 0 && dataSet_.Active())
        NotifyLinks(TzDataEvent::RecordChanged);
}

void TTzDataSource::NotifyLinks(TzDataEvent event, TTzField* field)
{
    if (ControlsDisabled())
        return;
    // OnUpdateData runs before any link writes its value back.
    if (event == TzDataEvent::UpdateRecord && OnUpdateData)
        OnUpdateData(*this);
    // A handler may detach links; walk a copy.
    const std::vector<TTzDataLink*> links = links_;
    // A link removed by an earlier handler during this walk is skipped by checking it against the
    // live list.
    for (TTzDataLink* link : links)
        if (std::find(links_.begin(), links_.end(), link) != links_.end())
            link->DataEvent(event, field);
}

void TTzDataSource::DataChanged()
{
    if (ControlsDisabled())
        return;
    NotifyLinks(TzDataEvent::RecordChanged);
    if (OnDataChange)
        OnDataChange(*this, nullptr);
}

void TTzDataSource::FieldChanged(TTzField* field)
{
    // The modified flag is set even while controls are disabled; only the notification is
    // suppressed.
    const auto state = dataSet_.State();
    if (state == TzDataSetState::Edit || state == TzDataSetState::Insert)
        dataSet_.SetModified(true);
    if (ControlsDisabled())
        return;
    NotifyLinks(TzDataEvent::FieldChanged, field);
    if (OnDataChange)
        OnDataChange(*this, field);
}

} // namespace xbase
