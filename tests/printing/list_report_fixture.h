#pragma once
// A recalculated reading file in a temporary folder for the printing tests, and the
// settings the main window hands to the printed list.

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "bookkeeping/core/index_upkeep.h"
#include "bookkeeping/core/reading_schema.h"
#include "bookkeeping/core/recalculation.h"
#include "printing/consumption_list_settings.h"
#include "support/engine_settings.h"
#include "support/temp_dir.h"
#include "xbase/base/dates.h"
#include "xbase/component/tz_dbf.h"

struct MeterReading {
    std::string date;     // dd.mm.yyyy
    int count;
};

class ListReportTest : public testsupport::PinnedEngineTest {
protected:
    void TearDown() override
    {
        if (table)
            table->SetActive(false);
    }

    std::string Base() const { return dir.file("tagstr00"); }

    // Opens a new data file with the readings and recalculates it; the first reading is
    // the supplier's, with a price of 0,25 per unit, 120 a year and 50 a month at 16 %.
    xbase::TTzDbf& OpenFile(const std::vector<MeterReading>& readings)
    {
        namespace f = bookkeeping::field;
        table = std::make_unique<xbase::TTzDbf>("StromDBF");
        table->SetDbfFileName(Base() + ".dbf");
        table->DbfFields = bookkeeping::ReadingFieldLines();
        table->SetExclusive(true);
        table->SetHideDeletedRecs(true);
        table->SetActive(true);
        for (const auto& r : readings) {
            table->ClearRecord();
            table->SetDField(f::kDatum, r.date);
            table->SetLongField(f::kZaehlNeu, r.count);
            table->SetRealField(f::kPreisKwh, 0.25);
            table->SetRealField(f::kGrundpreis, 120.0);
            table->SetLongField(f::kMWSt, 16);
            table->SetRealField(f::kAbschlag, 50.0);
            table->ALock();
            table->Append();
            table->UnLock();
        }
        bookkeeping::Pruefe_Index(*table, Base());
        bookkeeping::BerechneAblesungen(*table);
        table->GoTop();
        return *table;
    }

    // count readings 30 days apart from 1 January 2020, 100 units each.
    static std::vector<MeterReading> Monthly(int count)
    {
        std::vector<MeterReading> readings;
        const long start = xbase::DayNumber(2020, 1, 1);
        for (int i = 0; i < count; ++i)
            readings.push_back({xbase::DayNumberToDateText(start + 30L * i), 1000 + 100 * i});
        return readings;
    }

    pelumo::ConsumptionListSettings Settings() const
    {
        pelumo::ConsumptionListSettings settings;
        settings.kindName = QStringLiteral("Strom");
        settings.unitText = QStringLiteral("kWh");
        settings.currencyText = QStringLiteral("EUR");
        settings.dataFileName = QString::fromStdString(Base() + ".dbf");
        settings.programFolder = QString::fromStdString(dir.path().string());
        return settings;
    }

    testsupport::TempDir dir;
    std::unique_ptr<xbase::TTzDbf> table;
};
