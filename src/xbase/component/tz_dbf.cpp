/*
 * Connects the component to the engine's table functions. Open creates the table from DbfFields
 * when CreateIfNotFound is set and the file is missing. It then opens the table and the indexes of
 * IndexList and hands one TTzField per table field to the data set. CreateIndex decides which
 * indexes are built, and OnBeforeMakeIndex can veto each build. A failure either is reported
 * through OnMessage or returns early, leaving the data set inactive.
 */
#include "xbase/component/tz_dbf.h"

#include <memory>

#include "xbase/dbf/dbf.h"
#include "xbase/base/errors.h"
#include "xbase/ndx/module.h"
#include "xbase/base/os_file.h"
#include "xbase/table/table.h"
#include "xbase/component/tz_dt_fields.h"
#include "xbase/component/tz_index_list.h"

namespace xbase {

void TTzDbf::SetDbfFileName(const std::string& fileName)
{
    // An empty name stays empty instead of being given an extension.
    dbfFileName_ = fileName.empty() ? fileName : AddDefaultExtension(fileName, "dbf");
}

void TTzDbf::SetActive(bool active)
{
    if (active == Active())
        return;
    if (active)
        Open();
    else
        CloseTable();
}

void TTzDbf::Message(const std::string& text)
{
    if (OnMessage)
        OnMessage(text);
}

bool TTzDbf::CreateTableFromFields()
{
    const TDTFields fields = TDTFields::FromLines(DbfFields);
    if (fields.Count() <= 0) {
        Message("FieldList.Count ist <= 0 beim Versuch, eine Datenbank zu erzeugen");
        return false;
    }
    TableDescriptor table;
    // The descriptor is closed whether creation succeeded or not; Open then reopens the table by
    // name.
    const bool created = CreateDbf(table, dbfFileName_, fields.ToFieldDefs());
    if (table.isOpen())
        CloseDbf(table);
    if (!created)
        Message("Konnte '" + dbfFileName_ + "' nicht erzeugen");
    return created;
}

void TTzDbf::Open()
{
    // When creation fails, Open stops after the message and the data set stays inactive.
    if (CreateIfNotFound && !FileExists(dbfFileName_) && !CreateTableFromFields())
        return;
    if (!OpenTable(dbfFileName_))
        return;
    OpenIndexes();
    std::vector<std::unique_ptr<TTzField>> fields;
    const int count = xbase::FieldCount();
    // The engine numbers fields from 1 to FieldCount, and each TTzField keeps its number together
    // with its name, type, length and decimals.
    for (int n = 1; n <= count; ++n)
        fields.push_back(std::make_unique<TTzField>(*this, n, xbase::Field(n), xbase::FieldType(n),
                                                    xbase::FieldLen(n), xbase::FieldDec(n)));
    DataSet().Open(std::move(fields));
}

bool TTzDbf::IndexNeedsBuilding(const std::string& fileName, const std::string& expression)
{
    switch (CreateIndex) {
    case TCreateIndexType::ciAlways:
        return true;
    case TCreateIndexType::ciNever:
        return false;
    case TCreateIndexType::ciNotFound:
        return !FileExists(IndexFilePath(fileName));
    case TCreateIndexType::ciVerifyHeader: {
        // An unreadable header is what this mode is for: rebuild instead of reporting.
        ErrorRaisingOff raisingOff;
        IndexInformation info;
        if (!FileExists(IndexFilePath(fileName)) || !IndexInfo(fileName, info))
            return true;
        // The index counts as stale when its header holds another key expression or a record count
        // that differs from the table's.
        return !SameKeyExpression(info.expression, expression) ||
               info.recordCount != xbase::RecCount();
    }
    }
    return false;
}

void TTzDbf::BuildIndex(const std::string& fileName, const std::string& expression)
{
    // canMake starts true, so without a handler every requested build goes ahead.
    bool canMake = true;
    if (OnBeforeMakeIndex)
        OnBeforeMakeIndex(fileName, canMake);
    if (!canMake)
        return;
    MakeIndex(fileName, expression);
    if (OnAfterMakeIndex)
        OnAfterMakeIndex(fileName);
}

void TTzDbf::OpenIndexes()
{
    // Index calls act on the current work area, so the source's own table is selected first.
    SelectOwnArea("OpenIndexes");
    std::vector<TzIndexListEntry> entries;
    for (const std::string& line : IndexList) {
        TzIndexListEntry entry;
        // Lines the parser rejects are dropped without a message.
        if (ParseIndexListLine(line, entry))
            entries.push_back(entry);
    }
    if (entries.empty())
        return;
    for (const TzIndexListEntry& entry : entries)
        if (IndexNeedsBuilding(entry.fileName, entry.expression))
            BuildIndex(entry.fileName, entry.expression);
    // A build that was vetoed or never asked for leaves no file to open; opening it
    // anyway would report a missing file for what the settings chose.
    for (const TzIndexListEntry& entry : entries)
        if (FileExists(IndexFilePath(entry.fileName)))
            SetIndexTo(entry.fileName, entry.order);
    // Order 1 becomes the controlling order, and the record pointer goes to the top in that order.
    SetOrderTo(1);
    GoTop();
}

} // namespace xbase
