#pragma once
// The field data link of a bound edit: tells the edit when its field shows another value
// and asks it to write its text back; remembers whether the user changed the text.

#include "xbase/component/tz_data_link.h"

namespace pelumo {

class TTzEdit;

class TTzEditDataLink : public xbase::TTzFieldDataLink {
public:
    explicit TTzEditDataLink(TTzEdit& edit) : edit_(edit) {}

    bool ReadOnly = false;
    bool Modified() const { return modified_; }
    void SetModified(bool modified) { modified_ = modified; }
    // Puts the record into edit state unless read-only; false when that is not possible.
    bool Edit();
    // Writes the edit's text into the field when the user changed it.
    void UpdateRecord();
    bool Editing() const;

protected:
    void FieldValueChanged() override;
    void UpdateFieldFromControl() override;
    void ActiveChanged() override;

private:
    TTzEdit& edit_;
    bool modified_ = false;
};

} // namespace pelumo
