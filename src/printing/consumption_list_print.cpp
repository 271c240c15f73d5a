/*
 * Previews the consumption list from the top of the table. Scoped guards keep the table's links
 * suspended and restore the record position afterwards. A notice appears when the report's
 * Preview() returns false.
 */
#include "printing/consumption_list_print.h"

#include "bookkeeping/core/table_scopes.h"
#include "controls/ui_services.h"
#include "printing/form_report.h"
#include "xbase/component/tz_dbf.h"

namespace pelumo {

void ShowConsumptionListPreview(QWidget* parent, xbase::TTzDbf& table,
                                const ConsumptionListSettings& settings)
{
    bool shown = false;
    {
        // The links are resumed only once the table stands on its reading again.
        bookkeeping::SuspendedLinks quiet(table);
        bookkeeping::KeptPosition position(table);
        table.GoTop();
        TFormReport form(table, settings);
        // The handler captures the form by reference, so it is valid only inside this block while
        // the form exists.
        form.QuickRep1.OnPreview = [&form, parent](TBandedReport& report) {
            form.QuickRep1Preview(report, parent);
        };
        shown = form.QuickRep1.Preview();
    }
    // The notice comes after the block, once the position is restored and the links are resumed.
    if (!shown)
        ShowInformation(parent, QStringLiteral("Es gibt keine Ablesung, die gedruckt werden kann."));
}

} // namespace pelumo
