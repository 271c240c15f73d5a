/*
 * Implements the data set's state machine on top of the source's record operations. An edit
 * operation checks that the set is active and asks its Before event, which may clear the flag it
 * is handed. It then calls the source's underscore operation, sets the state, notifies the links
 * and fires its After event last. Navigation first leaves edit or insert through CheckBrowseMode,
 * then moves and tells the links that the record changed. The source calls Open and Close, which
 * hand over or drop the field objects.
 */
#include "xbase/component/tz_data_set.h"

#include "xbase/base/text.h"
#include "xbase/component/tz_data_source.h"
#include "xbase/component/vudiv_error.h"

namespace xbase {

// This is a linear search that ignores ASCII case, so when two names differ only in case the first
// one wins.
TTzField* TTzDataSet::FieldByName(std::string_view name) const
{
    for (const auto& field : fields_)
        if (SameNameIgnoringCase(field->Name(), name))
            return field.get();
    return nullptr;
}

bool TTzDataSet::Confirm(const NotifyConfirmEvent& event)
{
    // With no handler attached the operation goes ahead.
    bool ok = true;
    if (event)
        event(*this, ok);
    return ok;
}

void TTzDataSet::Fire(const NotifyEvent& event)
{
    if (event)
        event(*this);
}

void TTzDataSet::SetState(TzDataSetState state)
{
    if (state_ == state)
        return;
    state_ = state;
    // Leaving edit or insert drops the modified flag, so a later Post has nothing to write for
    // that record.
    if (state != TzDataSetState::Edit && state != TzDataSetState::Insert)
        modified_ = false;
    source_.NotifyLinks(TzDataEvent::StateChanged);
}

void TTzDataSet::CheckActive() const
{
    if (!Active())
        throw EVudivError(errc::kInvalidOperation, "Operation nicht mit geschlossenen Dataset ausführbar");
}

void TTzDataSet::CheckNotEmpty() const
{
    // Bookmark 0 means the source stands at BOF or EOF, which also counts as empty.
    if (source_.GetRecordCount() <= 0 || source_.GetBookmark() == 0)
        throw EVudivError(errc::kInvalidOperation, "Operation nicht mit leerem Dataset ausführbar");
}

bool TTzDataSet::Edit()
{
    CheckActive();
    // When the set is already editing, neither Before nor After fires, so AfterEdit is reported
    // only on the transition into edit.
    if (state_ == TzDataSetState::Edit || state_ == TzDataSetState::Insert)
        return true;
    if (!Confirm(BeforeEdit))
        return false;
    SetState(TzDataSetState::Edit);
    Fire(AfterEdit);
    return true;
}

bool TTzDataSet::Insert()
{
    CheckActive();
    // A pending edit is posted or dropped before the buffer is cleared for the new record.
    CheckBrowseMode();
    if (!Confirm(BeforeInsert))
        return false;
    // Field changes reported here still arrive in Browse state and so do not mark the record
    // modified, while values set in OnNewRecord arrive in Insert state and do.
    source_.ClearFields();
    SetState(TzDataSetState::Insert);
    Fire(OnNewRecord);
    source_.NotifyLinks(TzDataEvent::RecordChanged);
    Fire(AfterInsert);
    return true;
}

bool TTzDataSet::Post()
{
    CheckActive();
    if (state_ != TzDataSetState::Edit && state_ != TzDataSetState::Insert)
        return false;
    // The links write their controls back first, and those writes can set modified_ through
    // FieldChanged, so the check below sees them.
    source_.NotifyLinks(TzDataEvent::UpdateRecord);
    // With nothing changed, the set leaves edit without writing and reports false.
    if (!modified_) {
        SetState(TzDataSetState::Browse);
        return false;
    }
    // A veto keeps edit or insert and the edited buffer as they are.
    if (!Confirm(BeforePost))
        return false;
    // The state chosen on entry decides between appending and rewriting the current record; a
    // failed write leaves the state unchanged.
    const bool written = state_ == TzDataSetState::Insert ? source_._Insert() : source_._Post();
    if (!written)
        return false;
    SetState(TzDataSetState::Browse);
    source_.DataChanged();
    Fire(AfterPost);
    return true;
}

bool TTzDataSet::Cancel()
{
    CheckActive();
    if (state_ != TzDataSetState::Edit && state_ != TzDataSetState::Insert)
        return false;
    if (!Confirm(BeforeCancel))
        return false;
    // Browse is set before _Refresh so that the re-read record replaces the edited values.
    SetState(TzDataSetState::Browse);
    source_._Refresh();
    source_.DataChanged();
    Fire(AfterCancel);
    return true;
}

bool TTzDataSet::Delete()
{
    CheckActive();
    CheckNotEmpty();
    if (!Confirm(BeforeDelete))
        return false;
    // Any edit in progress is abandoned without posting before the record is deleted.
    SetState(TzDataSetState::Browse);
    if (!source_._Delete())
        return false;
    source_._Refresh();
    source_.DataChanged();
    Fire(AfterDelete);
    return true;
}

bool TTzDataSet::Restore()
{
    CheckActive();
    CheckNotEmpty();
    if (!Confirm(BeforeRestore))
        return false;
    SetState(TzDataSetState::Browse);
    if (!source_._Restore())
        return false;
    source_._Refresh();
    source_.DataChanged();
    Fire(AfterRestore);
    return true;
}

void TTzDataSet::CheckBrowseMode()
{
    // This runs before every move and in Insert, so an unposted change is written or dropped
    // before the buffer is reused.
    if (state_ == TzDataSetState::Edit || state_ == TzDataSetState::Insert) {
        if (modified_)
            Post();
        // A vetoed post keeps the state; otherwise leave it without writing.
        if (state_ == TzDataSetState::Edit || state_ == TzDataSetState::Insert)
            SetState(TzDataSetState::Browse);
    }
}

void TTzDataSet::Navigated()
{
    source_.DataChanged();
}

void TTzDataSet::First()
{
    CheckActive();
    CheckBrowseMode();
    source_._First();
    Navigated();
}

void TTzDataSet::Last()
{
    CheckActive();
    CheckBrowseMode();
    source_._Last();
    Navigated();
}

void TTzDataSet::Next()
{
    CheckActive();
    CheckBrowseMode();
    source_._Next();
    Navigated();
}

void TTzDataSet::Prior()
{
    CheckActive();
    CheckBrowseMode();
    source_._Prior();
    Navigated();
}

void TTzDataSet::MoveBy(std::int32_t n)
{
    CheckActive();
    CheckBrowseMode();
    source_._MoveBy(n);
    Navigated();
}

void TTzDataSet::Refresh()
{
    CheckActive();
    CheckBrowseMode();
    source_._Refresh();
    Navigated();
}

void TTzDataSet::Open(std::vector<std::unique_ptr<TTzField>> fields)
{
    Fire(BeforeOpen);
    fields_ = std::move(fields);
    modified_ = false;
    // The state is assigned directly instead of through SetState, so no StateChanged goes out;
    // links get ActiveChanged and then RecordChanged to show the current record.
    state_ = TzDataSetState::Browse;
    source_.NotifyLinks(TzDataEvent::ActiveChanged);
    source_.NotifyLinks(TzDataEvent::RecordChanged);
    Fire(AfterOpen);
}

void TTzDataSet::Close()
{
    if (!Active())
        return;
    Fire(BeforeClose);
    state_ = TzDataSetState::Inactive;
    modified_ = false;
    // The links hear ActiveChanged while fields_ still holds the fields, so a Field() lookup
    // during the event still finds them.
    source_.NotifyLinks(TzDataEvent::ActiveChanged);
    fields_.clear();
    Fire(AfterClose);
}

} // namespace xbase
