#pragma once
// Field definitions from which the component creates its table: one line per field,
// "name, type, length, decimals", as the component's DbfFields property holds them.

#include <string>
#include <string_view>
#include <vector>

#include "xbase/dbf/dbf.h"

namespace xbase {

class TDTField {
public:
    TDTField(std::string name, char type, int length, int decimals)
        : name_(std::move(name)), type_(type), length_(length), decimals_(decimals) {}

    const std::string& Name() const { return name_; }
    char FieldType() const { return type_; }
    int Length() const { return length_; }
    int Decimals() const { return decimals_; }

private:
    std::string name_;
    char type_;
    int length_;
    int decimals_;
};

class TDTFields {
public:
    // Splits each line at commas and trims the parts; missing or unreadable numbers are 0,
    // which the table creation then refuses.
    static TDTFields FromLines(const std::vector<std::string>& lines);

    void Add(TDTField field) { fields_.push_back(std::move(field)); }
    int Count() const { return static_cast<int>(fields_.size()); }
    const std::vector<TDTField>& Items() const { return fields_; }
    std::vector<FieldDef> ToFieldDefs() const;

private:
    std::vector<TDTField> fields_;
};

// Shared by the component's list properties.
int ParseSmallNumber(std::string_view text);   // 0 for anything but 1..5 digits

} // namespace xbase
