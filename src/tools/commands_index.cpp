// index, find and check: building, searching and verifying tables and their indexes.

#include "tools/cli_error.h"
#include "tools/command_args.h"
#include "tools/commands.h"
#include "tools/engine_session.h"
#include "tools/index_check.h"
#include "tools/value_parsing.h"
#include "xbase/base/codepage.h"
#include "xbase/base/os_file.h"
#include "xbase/dbf/check.h"
#include "xbase/ndx/ndx.h"
#include "xbase/table/table.h"

namespace pelumo_db {

int IndexCommand(const Args& args, std::ostream&)
{
    CommandArgs a("index", args, {{"--unique"}, {}, {}});
    a.expectPositional(3, 3);
    ExclusiveTable open(a.at(0));
    const unsigned options = a.flag("--unique") ? xbase::kIndexUnique : 0u;
    xbase::ClearLastError();
    RequireEngine(xbase::MakeIndex(a.at(1), xbase::FromUtf8(a.at(2), xbase::TableCodePage()), nullptr, options));
    open.close();
    return 0;
}

namespace {

// A date key may be given as YYYYMMDD, as dump shows it, or in the current date form. A
// number key must be given as a number: any other text would be searched as 0. A text key
// is compared with the stored bytes, so it is given in the table's code page.
std::string SearchText(const std::string& indexFile, const std::string& given)
{
    xbase::IndexInformation info;
    if (!xbase::IndexInfo(indexFile, info))
        return xbase::FromUtf8(given, xbase::TableCodePage());
    if (info.keyType == 'D')
        return DateInCurrentForm(given);
    double number = 0;
    if ((info.keyType == 'N' || info.keyType == 'F') && !ParseDecimal(given, number))
        throw DataError("Der Suchtext \"" + given + "\" ist keine Zahl (mit \".\" als Dezimalpunkt); der Index " +
                        xbase::BaseName(indexFile) + " hat Zahlen als Schlüssel.");
    return xbase::FromUtf8(given, xbase::TableCodePage());
}

} // namespace

int FindCommand(const Args& args, std::ostream& out)
{
    CommandArgs a("find", args, {{"--exact"}, {}, {}});
    a.expectPositional(3, 3);
    ExclusiveTable open(a.at(0));
    open.openIndexes({a.at(1)});
    const std::string key = SearchText(a.at(1), a.at(2));
    xbase::ClearLastError();
    const bool found = a.flag("--exact") ? xbase::FindExact(key) : xbase::Find(key);
    RequireEngine(found);
    out << (found ? "found " : "not found ") << xbase::RecNo() << '\n';
    open.close();
    return 0;
}

int CheckCommand(const Args& args, std::ostream& out)
{
    CommandArgs a("check", args, {});
    a.expectPositional(1, kAnyCount);
    std::vector<std::string> problems;
    for (const xbase::DbfProblem& problem : xbase::CheckDbfFile(a.at(0)))
        problems.push_back(problem.text);
    if (problems.empty()) {
        for (std::size_t i = 1; i < a.positional().size(); ++i) {
            const auto indexProblems = CheckIndexAgainstTable(a.at(0), a.at(i));
            problems.insert(problems.end(), indexProblems.begin(), indexProblems.end());
        }
    }
    if (problems.empty()) {
        out << "ok\n";
        return 0;
    }
    for (const auto& problem : problems)
        out << problem << '\n';
    return 1;
}

} // namespace pelumo_db
