#include "bookkeeping/core/index_upkeep.h"

#include "bookkeeping/core/reading_schema.h"
#include "xbase/errors.h"
#include "xbase/ndx.h"
#include "xbase/os_file.h"

namespace bookkeeping {

namespace {

bool IndexIsStale(xbase::TTzODbf& table, const std::string& indexFile)
{
    if (!xbase::FileExists(indexFile))
        return true;
    // A damaged header is no error to report: the index is simply rebuilt.
    xbase::ErrorRaisingOff raisingOff;
    xbase::IndexInformation info;
    if (!xbase::IndexInfo(indexFile, info))
        return true;
    return info.recordCount != table.RecCount();
}

bool OpenOwnIndex(xbase::TTzODbf& table, const std::string& indexFile)
{
    xbase::ClearLastError();
    table.SetIndexTo("");
    table.SetIndexTo(indexFile);
    return xbase::LastErrorCode() == 0;
}

} // namespace

std::string IndexFileOf(const std::string& dataFileBase)
{
    return dataFileBase + ".ndx";
}

void MacheIndex(xbase::TTzODbf& table, const std::string& dataFileBase, const IndexPanel& panel)
{
    if (panel.show)
        panel.show(kIndexPanelText);
    if (panel.processPendingPaint)
        panel.processPendingPaint();
    struct HideAtEnd {
        const IndexPanel& panel;
        ~HideAtEnd()
        {
            if (panel.hide)
                panel.hide();
        }
    } hideAtEnd{panel};
    table.MakeIndex(IndexFileOf(dataFileBase), kReadingIndexKey);
}

void Pruefe_Index(xbase::TTzODbf& table, const std::string& dataFileBase, const IndexPanel& panel)
{
    const std::string indexFile = IndexFileOf(dataFileBase);
    if (IndexIsStale(table, indexFile))
        MacheIndex(table, dataFileBase, panel);
    xbase::ErrorRaisingOff raisingOff;
    if (!OpenOwnIndex(table, indexFile)) {
        MacheIndex(table, dataFileBase, panel);
        OpenOwnIndex(table, indexFile);
    }
}

} // namespace bookkeeping
