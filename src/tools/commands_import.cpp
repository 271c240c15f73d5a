// import: readings kept in a spreadsheet, checked line by line, appended and recalculated.
// Without --skip-refused a single refused line keeps the whole file out.

#include <fstream>
#include <iterator>

#include "bookkeeping/core/program_date_form.h"
#include "bookkeeping/core/reading_import.h"
#include "bookkeeping/core/recalc_file.h"
#include "tools/cli_error.h"
#include "tools/command_args.h"
#include "tools/commands.h"
#include "xbase/base/errors.h"
#include "xbase/component/vudiv_error.h"

namespace pelumo_db {

namespace {

std::string ReadBytes(const std::string& path)
{
    // The file is read in binary mode, so its bytes reach PreviewImport unchanged.
    std::ifstream in(path, std::ios::binary);
    if (!in)
        throw DataError("Die Datei '" + path + "' kann nicht gelesen werden.");
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

void RefuseUnlessWritable(const bookkeeping::ImportPreview& preview, bool skipRefused)
{
    // Refused lines stop everything unless --skip-refused is given, and even with it an import
    // with no new reading is still an error.
    if (!preview.refused.empty() && !skipRefused)
        throw DataError("Nichts importiert: Zeilen wurden abgelehnt (--skip-refused importiert die übrigen).");
    if (preview.readings.empty())
        throw DataError("Nichts importiert: keine neue Ablesung.");
}

int Import(const CommandArgs& a, std::ostream& out)
{
    // The CSV is read before the table is opened, so an unreadable CSV fails without touching the
    // table.
    const std::string csv = ReadBytes(a.at(1));
    xbase::TTzDbf table;
    std::string message;
    if (!bookkeeping::OpenReadingFile(table, a.at(0), message))
        throw DataError(message);
    const bookkeeping::ImportPreview preview = bookkeeping::PreviewImport(table, csv);
    // A problem with the file as a whole ends the command before any preview line is written.
    if (!preview.problem.empty())
        throw DataError(preview.problem);
    // The preview is printed on every run, not only with --preview.
    for (const std::string& line : bookkeeping::PreviewText(preview))
        out << line << '\n';
    // --preview stops here, before any check for refused lines and before writing.
    if (a.flag("--preview"))
        return 0;
    RefuseUnlessWritable(preview, a.flag("--skip-refused"));

    const bookkeeping::ProgramDateForm germanNames;
    // An incomplete write adds the engine's error report to the message.
    if (!bookkeeping::WriteImport(table, preview).completed)
        throw DataError("Der Import wurde abgebrochen.\n" + xbase::ErrorReportText());
    // The count picks the singular for exactly one reading.
    out << preview.readings.size() << (preview.readings.size() == 1 ? " Ablesung" : " Ablesungen")
        << " importiert.\n";
    return 0;
}

} // namespace

int ImportCommand(const Args& args, std::ostream& out)
{
    CommandArgs a("import", args, {{"--preview", "--skip-refused"}, {}, {}});
    a.expectPositional(2, 2);
    // An EVudivError anywhere in Import becomes a data error with exit code 1.
    try {
        return Import(a, out);
    } catch (const xbase::EVudivError& error) {
        throw DataError(error.what());
    }
}

} // namespace pelumo_db
