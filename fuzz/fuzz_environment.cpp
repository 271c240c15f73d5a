/*
 * Holds one environment for the whole fuzzing process: engine settings, a scratch directory and a
 * small sample table, all set up in the constructor. instance builds it on first use, so the
 * engine is initialised before any target body runs. file builds paths inside the scratch
 * directory. openSampleTable reopens the sample table in area 1, and closeAll closes every area
 * and clears the last error between inputs.
 */
#include "fuzz_environment.h"

#include <cstdlib>
#include <filesystem>
#include <unistd.h>

#include "xbase/base/codepage.h"
#include "xbase/engine.h"
#include "xbase/base/errors.h"
#include "xbase/base/dates.h"
#include "xbase/ndx/ndx.h"
#include "xbase/table/table.h"

namespace fuzzbodies {

namespace {

// One sample row; name is UTF-8 text and is converted to code page 850 when written.
struct SampleRow {
    const char* name;
    double number;
    const char* date;     // date text of form 5
    bool flag;
};

// The rows mix umlauts, a lowercase variant of one name, an empty date, a leap day and two rows
// with equal numbers.
const SampleRow kSampleRows[] = {
    {"Müller", 12, "01.03.2001", true},   {"mueller", -3.5, "15.02.2001", false},
    {"Zander", 0, "", true},              {"Ärger", 1e6, "31.12.1999", false},
    {"abcd", 42.25, "29.02.2000", true},  {"ABCD", 42.25, "01.01.1970", false},
};

} // namespace

FuzzEnvironment& FuzzEnvironment::instance()
{
    // A function-local static is built exactly once, on the first call, and the language makes
    // that initialisation thread-safe.
    static FuzzEnvironment environment;
    return environment;
}

FuzzEnvironment::FuzzEnvironment()
{
    xbase::InitEngine();
    xbase::SetDateForm(5);
    xbase::SetCentury(true);
    xbase::SetEpoch(1970);
    xbase::SetErrorRaising(false);
    const auto base = std::filesystem::temp_directory_path() /
                      ("pelumo-fuzz-" + std::to_string(::getpid()));
    std::filesystem::create_directories(base);
    directory_ = base.string();
    createSampleTable();
}

std::string FuzzEnvironment::file(const std::string& name) const
{
    return directory_ + "/" + name;
}

void FuzzEnvironment::createSampleTable()
{
    xbase::TableDescriptor descriptor;
    const std::vector<xbase::FieldDef> fields = {
        {"NAME", 'C', 10, 0}, {"WERT", 'N', 10, 2}, {"ANZAHL", 'N', 4, 0},
        {"DATUM", 'D', 8, 0}, {"FLAG", 'L', 1, 0},
    };
    xbase::CreateDbf(descriptor, file("sample.dbf"), fields);
    xbase::Select(1);
    xbase::USE(file("sample.dbf") + " EXCLUSIVE");
    int count = 0;
    for (const SampleRow& row : kSampleRows) {
        xbase::ClearRecord();
        xbase::SetFieldText(1, xbase::Utf8ToCp850(row.name));
        xbase::SetFieldNumber(2, row.number);
        // ANZAHL receives 1 to 6 in row order.
        xbase::SetFieldNumber(3, ++count);
        // An empty date in a row is replaced by the engine's own empty date text.
        xbase::SetFieldText(4, row.date[0] ? row.date : xbase::EmptyDateText());
        xbase::SetFieldLogical(5, row.flag);
        xbase::Append();
    }
    // Record 2 is marked deleted, so the table also holds a deleted record. The area is then
    // closed, and each target must reopen the table with openSampleTable.
    xbase::GO(2);
    xbase::DeleteRec();
    xbase::CloseArea();
}

void FuzzEnvironment::openSampleTable()
{
    xbase::Select(1);
    xbase::USE(file("sample.dbf") + " EXCLUSIVE");
}

void FuzzEnvironment::closeAll()
{
    xbase::CloseAllAreas();
    xbase::ClearLastError();
}

} // namespace fuzzbodies
