#pragma once
// One field of the current record as data-aware controls see it: UTF-8 display text
// and text entry, while the file holds code page 850.

#include <string>
#include <string_view>

namespace xbase {

class TTzDataSource;

class TTzField {
public:
    TTzField(TTzDataSource& source, int number, std::string name, char type, int length,
             int decimals)
        : source_(source), number_(number), name_(std::move(name)), type_(type),
          length_(length), decimals_(decimals) {}

    int Number() const { return number_; }
    const std::string& Name() const { return name_; }
    char FieldType() const { return type_; }
    int Length() const { return length_; }
    int Decimals() const { return decimals_; }

    int DisplayWidth() const;
    std::string DisplayText() const;
    // Writes a control's text into the field buffer. An invalid date keeps the old value
    // and returns false with the message for the user in message.
    bool SetText(std::string_view text, std::string& message);

private:
    bool SetDateText(std::string_view text, std::string& message);
    void Changed();

    TTzDataSource& source_;
    int number_;
    std::string name_;
    char type_;
    int length_;
    int decimals_;
};

} // namespace xbase
