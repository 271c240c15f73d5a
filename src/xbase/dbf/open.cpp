// Opening a table file: nothing of it is trusted before the header check has found no
// fatal problem.

#include <algorithm>

#include "xbase/dbf/check.h"
#include "xbase/dbf/dbf.h"

namespace xbase {

namespace {

// A closed descriptor holding no buffers, only the name and sharing mode to open with.
void ResetDescriptor(TableDescriptor& table, const std::string& fileName, ShareMode shareMode)
{
    table = TableDescriptor{};
    table.fileName = fileName;
    table.shareMode = shareMode;
}

void PositionOnFirstRecord(TableDescriptor& table)
{
    const bool empty = table.recordCount == 0;
    table.recNo = empty ? 0 : 1;
    table.bof = empty;
    table.eof = empty;
}

} // namespace

// Files from other systems often carry the extension in lower case.
std::string TableFileName(const std::string& given)
{
    const std::string name = AddDefaultExtension(given, "DBF");
    if (name == given || FileExists(name))
        return name;
    const std::string lowerCase = given + ".dbf";
    return FileExists(lowerCase) ? lowerCase : name;
}

bool OpenDbf(TableDescriptor& table)
{
    const std::string fileName = TableFileName(table.fileName);
    const ShareMode shareMode = table.shareMode;
    ResetDescriptor(table, fileName, shareMode);
    if (const ErrorCode code = table.file.open(table.fileName, table.shareMode); code != 0) {
        ResetDescriptor(table, fileName, shareMode);
        ReportError(code, "Fehler beim Öffnen von " + fileName + " [USE/OpenDbf]");
        return false;
    }
    const std::vector<DbfProblem> problems = CheckDbfHeader(table);
    const auto fatal = std::find_if(problems.begin(), problems.end(), [](const DbfProblem& p) { return p.fatal; });
    if (fatal != problems.end()) {
        ResetDescriptor(table, fileName, shareMode);
        ReportError(fatal->code, fatal->openContext);
        return false;
    }
    table.fieldCount = static_cast<std::uint8_t>(table.fields.size());
    table.record.assign(table.recordLength, ' ');
    table.state = FileState::Open;
    PositionOnFirstRecord(table);
    return true;
}

} // namespace xbase
