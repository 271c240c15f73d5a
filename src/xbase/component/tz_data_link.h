#pragma once
// A data link connects one control to a data source and receives its data events.
// The engine knows links only through this small observer; the Qt controls derive from it.

#include <string>

namespace xbase {

class TTzDataSource;
class TTzField;

enum class TzDataEvent {
    RecordChanged,   // the record moved or was re-read: every control re-reads its field
    FieldChanged,    // one field of the buffer changed
    UpdateRecord,    // controls write their value back into the field buffer
    StateChanged,    // the data set went to another state
    ActiveChanged,   // the table was opened or closed
};

class TTzDataLink {
public:
    TTzDataLink() = default;
    virtual ~TTzDataLink();
    TTzDataLink(const TTzDataLink&) = delete;
    TTzDataLink& operator=(const TTzDataLink&) = delete;

    // Attaches to source (nullptr detaches); the link does not own the source.
    void SetDataSource(TTzDataSource* source);
    TTzDataSource* DataSource() const { return source_; }

    // Called by the data source; field is the changed field for FieldChanged, else nullptr.
    virtual void DataEvent(TzDataEvent event, TTzField* field);

protected:
    virtual void RecordChanged(TTzField* /*field*/) {}
    virtual void UpdateData() {}
    virtual void StateChanged() {}
    virtual void ActiveChanged() {}

private:
    friend class TTzDataSource;
    TTzDataSource* source_ = nullptr;
};

// A link bound to one field of the current record by name.
class TTzFieldDataLink : public TTzDataLink {
public:
    void SetDataField(const std::string& name) { dataField_ = name; }
    const std::string& DataField() const { return dataField_; }
    // The bound field of the open table, nullptr while closed or when there is none.
    TTzField* Field() const;

protected:
    // The bound field's value may have changed: the control shows it again.
    virtual void FieldValueChanged() {}
    // The control writes its text into the bound field (TTzField::SetText).
    virtual void UpdateFieldFromControl() {}

    void RecordChanged(TTzField* field) override;
    void UpdateData() override;

private:
    std::string dataField_;
};

} // namespace xbase
