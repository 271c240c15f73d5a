#pragma once
// TFormReport: the printed list of readings. One detail line per reading that passes the
// table's filter, in index order, under a page header and a row of column titles on every
// page, and a summary line over the listed period at the end. A4 landscape.

#include <QObject>

#include <string>

#include "printing/consumption_list_settings.h"
#include "printing/report/banded_report.h"

namespace xbase {
class TTzDbf;
}

class QWidget;

namespace pelumo {

class TFormReport : public QObject {
    Q_OBJECT
public:
    TFormReport(xbase::TTzDbf& table, ConsumptionListSettings settings, QObject* parent = nullptr);

    TBandedReport QuickRep1;
    TReportBand* PageHeaderBand1 = nullptr;
    TReportBand* ChildBand1 = nullptr;
    TReportBand* QRBand1 = nullptr;
    TReportBand* QRBand2 = nullptr;

    // The callbacks of the report.
    void QuickRep1BeforePrint();
    void QuickRep1NeedData(bool& moreData);
    void QRBand2BeforePrint();
    // Shows the report in the print preview window, modally over parent.
    void QuickRep1Preview(TBandedReport& report, QWidget* parent);

    // A label of any band by name; nullptr when there is none.
    TReportLabel* Label(const QString& name);
    const ConsumptionListSettings& Settings() const { return settings_; }

private:
    void BuildPageHeader();
    void BuildColumnTitles();
    void BuildDetail();
    void BuildSummary();
    void SetText(const QString& label, const QString& text);
    std::string FirstReadingDateOfFile();

    xbase::TTzDbf& table_;
    ConsumptionListSettings settings_;
    // The date of the line printed before, as date text.
    std::string previousDate_;
};

} // namespace pelumo
