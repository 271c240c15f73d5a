#pragma once
// The abstract record source behind data-aware controls: it owns the data set, the list
// of data links and the data-set events, and declares the record operations that a
// concrete table source implements.

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "xbase/component/tz_data_link.h"
#include "xbase/component/tz_data_set.h"

namespace xbase {

class TTzDataSource {
public:
    using DataChangeEvent = std::function<void(TTzDataSource& sender, TTzField* field)>;
    using NotifyEvent = std::function<void(TTzDataSource& sender)>;

    TTzDataSource() : dataSet_(*this) {}
    virtual ~TTzDataSource();
    TTzDataSource(const TTzDataSource&) = delete;
    TTzDataSource& operator=(const TTzDataSource&) = delete;

    TTzDataSet& DataSet() { return dataSet_; }
    const TTzDataSet& DataSet() const { return dataSet_; }

    // Data links ------------------------------------------------------------------------
    void AddLink(TTzDataLink* link);
    void RemoveLink(TTzDataLink* link);
    std::size_t LinkCount() const { return links_.size(); }
    // While suspended no data event reaches the links; the last resume tells them to
    // show the current record again.
    void DisableControls();
    void EnableControls();
    bool ControlsDisabled() const { return disableCount_ > 0; }
    void NotifyLinks(TzDataEvent event, TTzField* field = nullptr);
    // The record moved or was re-read.
    void DataChanged();
    // One field of the buffer changed (field nullptr: several).
    void FieldChanged(TTzField* field);

    DataChangeEvent OnDataChange;
    NotifyEvent OnUpdateData;

    // The events of the owned data set, under the names the component publishes.
    TTzDataSet::NotifyConfirmEvent& DSBeforeInsert() { return dataSet_.BeforeInsert; }
    TTzDataSet::NotifyConfirmEvent& DSBeforeEdit() { return dataSet_.BeforeEdit; }
    TTzDataSet::NotifyConfirmEvent& DSBeforePost() { return dataSet_.BeforePost; }
    TTzDataSet::NotifyConfirmEvent& DSBeforeCancel() { return dataSet_.BeforeCancel; }
    TTzDataSet::NotifyConfirmEvent& DSBeforeDelete() { return dataSet_.BeforeDelete; }
    TTzDataSet::NotifyConfirmEvent& DSBeforeRestore() { return dataSet_.BeforeRestore; }
    TTzDataSet::NotifyEvent& DSAfterInsert() { return dataSet_.AfterInsert; }
    TTzDataSet::NotifyEvent& DSAfterEdit() { return dataSet_.AfterEdit; }
    TTzDataSet::NotifyEvent& DSAfterPost() { return dataSet_.AfterPost; }
    TTzDataSet::NotifyEvent& DSAfterCancel() { return dataSet_.AfterCancel; }
    TTzDataSet::NotifyEvent& DSAfterDelete() { return dataSet_.AfterDelete; }
    TTzDataSet::NotifyEvent& DSAfterRestore() { return dataSet_.AfterRestore; }

    // Record operations ------------------------------------------------------------------
    virtual std::string GetMField(const std::string& name) = 0;
    virtual bool SetToBookmark(std::int32_t bookmark) = 0;
    virtual void ClearFields() = 0;
    virtual std::int32_t GetBookmark() = 0;        // 0 at BOF/EOF
    virtual std::string GetMemo(const std::string& name) = 0;
    virtual std::int32_t GetRecordCount() = 0;
    virtual bool Deleted() = 0;
    virtual bool _Delete() = 0;
    virtual bool _First() = 0;
    virtual bool _Insert() = 0;
    virtual bool _Last() = 0;
    virtual bool _MoveBy(std::int32_t n) = 0;
    virtual bool _Next() = 0;
    virtual bool _Post() = 0;
    virtual bool _Prior() = 0;
    virtual bool _Refresh() = 0;
    virtual bool _Restore() = 0;

    // Makes the source's table current in the engine (work area and switches); the
    // fields call it before they touch the field buffer.
    virtual void SelectOwnArea(const char* method) = 0;

private:
    TTzDataSet dataSet_;
    std::vector<TTzDataLink*> links_;
    int disableCount_ = 0;
};

} // namespace xbase
