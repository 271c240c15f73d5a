#pragma once
// A reading file in a temporary folder whose records carry every field as a recalculated
// file would, each value chosen by the test, opened as the main window opens it.

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "bookkeeping/core/index_upkeep.h"
#include "bookkeeping/core/reading_schema.h"
#include "support/engine_settings.h"
#include "support/temp_dir.h"
#include "qstring_printer.h"
#include "views/view_context.h"
#include "xbase/base/dates.h"
#include "xbase/component/tz_dbf.h"

struct StoredReading {
    std::string date;             // display form, "15.03.1998"
    int count = 0;                // zaehlneu
    int consumption = 0;          // verbrauchm
    int totalConsumption = 0;     // verbrauchg
    double cost = 0;              // betragm
    double totalCost = 0;         // betragg
    double paid = 0;              // bezahlt
    int number = 0;               // ablesenr
    std::string changes = {};     // geaendert (UTF-8)
};

class ViewFileTest : public testsupport::PinnedEngineTest {
protected:
    void TearDown() override
    {
        if (table)
            table->SetActive(false);
    }

    std::string Base() const { return dir.file("konto"); }

    // Creates the file with these readings (in any physical order), then opens it with
    // its index as the main window does.
    void MakeFile(const std::vector<StoredReading>& readings)
    {
        Open();
        for (const StoredReading& r : readings)
            Add(r);
        table->SetActive(false);
        Open();
    }

    void Open()
    {
        table = std::make_unique<xbase::TTzDbf>("StromDBF");
        table->SetDbfFileName(Base() + ".dbf");
        table->DbfFields = bookkeeping::ReadingFieldLines();
        table->SetExclusive(true);
        table->SetHideDeletedRecs(true);
        table->SetActive(true);
        ASSERT_TRUE(table->Active());
        bookkeeping::Pruefe_Index(*table, Base());
    }

    void Add(const StoredReading& r)
    {
        namespace f = bookkeeping::field;
        table->ClearRecord();
        table->SetDField(f::kDatum, r.date);
        table->SetCField(f::kWTag, xbase::WeekdayName(r.date));
        table->SetCField(f::kMonat, xbase::MonthName(r.date));
        table->SetLongField(f::kZaehlNeu, r.count);
        table->SetLongField(f::kVerbrauchM, r.consumption);
        table->SetLongField(f::kVerbrauchG, r.totalConsumption);
        table->SetRealField(f::kBetragM, r.cost);
        table->SetRealField(f::kBetragG, r.totalCost);
        table->SetRealField(f::kBezahlt, r.paid);
        table->SetRealField(f::kPreisKwh, 0.2512);
        table->SetRealField(f::kGrundpreis, 1234.5);
        table->SetLongField(f::kMWSt, 16);
        table->SetRealField(f::kAbschlag, 50);
        table->SetCFieldUtf8(f::kGeaendert, r.changes);
        table->SetLongField(f::kAbleseNr, r.number);
        table->ALock();
        table->Append();
        table->UnLock();
    }

    pelumo::ViewContext Context(const std::string& firstReadingDate)
    {
        pelumo::ViewContext context;
        context.table = table.get();
        context.kindName = QStringLiteral("Strom");
        context.unitText = QStringLiteral("kWh");
        context.currencyText = QStringLiteral("EUR");
        context.firstReadingDate = QString::fromStdString(firstReadingDate);
        return context;
    }

    testsupport::TempDir dir;
    std::unique_ptr<xbase::TTzDbf> table;
};
