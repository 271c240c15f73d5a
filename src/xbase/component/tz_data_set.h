#pragma once
// The edit state machine over a data source: browse, edit, insert, with Before events
// that may veto an action and After events that report it. Controls and the record
// navigator drive the table through these operations.

#include <cstdint>
#include <functional>
#include <memory>
#include <string_view>
#include <vector>

#include "xbase/component/tz_field.h"

namespace xbase {

class TTzDataSource;

enum class TzDataSetState { Inactive = 0, Browse = 1, Edit = 2, Insert = 3 };

class TTzDataSet {
public:
    using NotifyConfirmEvent = std::function<void(TTzDataSet& dataSet, bool& okToProceed)>;
    using NotifyEvent = std::function<void(TTzDataSet& dataSet)>;

    explicit TTzDataSet(TTzDataSource& source) : source_(source) {}
    TTzDataSet(const TTzDataSet&) = delete;
    TTzDataSet& operator=(const TTzDataSet&) = delete;

    TTzDataSource& DataSource() const { return source_; }
    TzDataSetState State() const { return state_; }
    bool Active() const { return state_ != TzDataSetState::Inactive; }
    bool Modified() const { return modified_; }
    void SetModified(bool modified) { modified_ = modified; }

    // Fields of the open table, created by the data source when it opens.
    const std::vector<std::unique_ptr<TTzField>>& Fields() const { return fields_; }
    TTzField* FieldByName(std::string_view name) const;

    // Record and edit operations; each returns false when vetoed or not applicable.
    bool Edit();
    bool Insert();
    bool Post();
    bool Cancel();
    bool Delete();
    bool Restore();
    void First();
    void Last();
    void Next();
    void Prior();
    void MoveBy(std::int32_t n);
    void Refresh();

    // Called by the data source when its table opens or closes.
    void Open(std::vector<std::unique_ptr<TTzField>> fields);
    void Close();

    NotifyConfirmEvent BeforeInsert, BeforeEdit, BeforePost, BeforeCancel, BeforeDelete,
        BeforeRestore;
    NotifyEvent AfterInsert, AfterEdit, AfterPost, AfterCancel, AfterDelete, AfterRestore;
    NotifyEvent BeforeOpen, AfterOpen, BeforeClose, AfterClose, OnNewRecord, OnCalcFields;
    bool AutoCalcFields = true;

private:
    bool Confirm(const NotifyConfirmEvent& event);
    void Fire(const NotifyEvent& event);
    void SetState(TzDataSetState state);
    void CheckActive() const;
    void CheckNotEmpty() const;
    // Leaves edit or insert before the record pointer moves: posts a changed record.
    void CheckBrowseMode();
    void Navigated();

    TTzDataSource& source_;
    TzDataSetState state_ = TzDataSetState::Inactive;
    bool modified_ = false;
    std::vector<std::unique_ptr<TTzField>> fields_;
};

} // namespace xbase
