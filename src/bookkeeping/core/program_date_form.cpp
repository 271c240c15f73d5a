/*
 * Saves the engine's date form when built, sets the program's, and restores the saved one when
 * destroyed.
 */
#include "bookkeeping/core/program_date_form.h"

#include "xbase/base/dates.h"

namespace bookkeeping {

ProgramDateForm::ProgramDateForm() : userForm_(xbase::DateForm())
{
    xbase::SetDateForm(kProgramDateForm);
}

ProgramDateForm::~ProgramDateForm()
{
    xbase::SetDateForm(userForm_);
}

} // namespace bookkeeping
