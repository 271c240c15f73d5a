#include "bookkeeping/core/index_upkeep.h"

#include "bookkeeping/core/reading_schema.h"
#include "xbase/base/errors.h"
#include "xbase/ndx/ndx.h"
#include "xbase/ndx/check.h"
#include "xbase/base/os_file.h"
#include "xbase/component/tz_index_list.h"

namespace bookkeeping {

namespace {

// An index of another key, or one whose pages no longer hold every record's key, would
// walk the readings in a wrong order or not at all, and the recalculation would then
// store wrong values while seeming to succeed.
bool IndexIsStale(xbase::TTzODbf& table, const std::string& indexFile)
{
    if (!xbase::FileExists(indexFile))
        return true;
    // A damaged header is no error to report: the index is simply rebuilt.
    xbase::ErrorRaisingOff raisingOff;
    xbase::IndexInformation info;
    if (!xbase::IndexInfo(indexFile, info))
        return true;
    if (info.recordCount != table.RecCount() || !xbase::SameKeyExpression(info.expression, kReadingIndexKey))
        return true;
    table.SetIndexTo("");
    const bool sound = xbase::CheckIndex(indexFile).empty();
    xbase::ClearLastError();
    return !sound;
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
