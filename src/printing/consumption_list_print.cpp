#include "printing/consumption_list_print.h"

#include "controls/ui_services.h"
#include "printing/form_report.h"
#include "xbase/component/tz_dbf.h"

namespace pelumo {

namespace {

// Keeps the table's controls quiet during the walks of the report and puts the table back
// on its reading afterwards, also when an error ends the report early.
class TablePositionGuard {
public:
    explicit TablePositionGuard(xbase::TTzDbf& table) : table_(table), recordNumber_(table.RecNo())
    {
        table_.DisableControls();
    }
    ~TablePositionGuard()
    {
        if (recordNumber_ > 0)
            table_.Go(recordNumber_);
        table_.EnableControls();
    }
    TablePositionGuard(const TablePositionGuard&) = delete;
    TablePositionGuard& operator=(const TablePositionGuard&) = delete;

private:
    xbase::TTzDbf& table_;
    std::int32_t recordNumber_;
};

} // namespace

void ShowConsumptionListPreview(QWidget* parent, xbase::TTzDbf& table,
                                const ConsumptionListSettings& settings)
{
    bool shown = false;
    {
        TablePositionGuard guard(table);
        table.GoTop();
        TFormReport form(table, settings);
        form.QuickRep1.OnPreview = [&form, parent](TBandedReport& report) {
            form.QuickRep1Preview(report, parent);
        };
        shown = form.QuickRep1.Preview();
    }
    if (!shown)
        ShowInformation(parent, QStringLiteral("Es gibt keine Ablesung, die gedruckt werden kann."));
}

} // namespace pelumo
