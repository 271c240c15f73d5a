#pragma once
// The program writes its files in German whatever the user's language: the month and
// weekday names of a reading are the German ones. A tool that follows the user's language
// switches to the program's date form while it writes readings, and back afterwards.

namespace bookkeeping {

inline constexpr int kProgramDateForm = 5;   // dd.MM.yyyy, German names

class ProgramDateForm {
public:
    ProgramDateForm();
    ~ProgramDateForm();
    ProgramDateForm(const ProgramDateForm&) = delete;
    ProgramDateForm& operator=(const ProgramDateForm&) = delete;

private:
    int userForm_;
};

} // namespace bookkeeping
