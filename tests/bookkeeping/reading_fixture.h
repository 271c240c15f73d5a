#pragma once
// A reading table in a temporary folder, filled record by record as another tool would
// append them: typed fields only, derived fields and numbers left empty.

#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "bookkeeping/core/index_upkeep.h"
#include "bookkeeping/core/reading_schema.h"
#include "support/engine_settings.h"
#include "support/temp_dir.h"
#include "xbase/engine.h"
#include "xbase/component/tz_dbf.h"

struct TypedReading {
    TypedReading(std::string date_, int count_, double price_ = 0.25, double basePrice_ = 120.0,
                 int tax_ = 16, double instalment_ = 50.0, std::string currency_ = {}, int number_ = 0)
        : date(std::move(date_)), count(count_), price(price_), basePrice(basePrice_), tax(tax_),
          instalment(instalment_), currency(std::move(currency_)), number(number_) {}

    std::string date;
    int count;
    double price;
    double basePrice;
    int tax;
    double instalment;
    std::string currency;
    int number;
};

class ReadingTableTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        xbase::InitEngine();
        testsupport::PinEngineSettings();
    }

    // The data file base: folder and name without extension.
    std::string Base() const { return dir.file(baseName); }

    std::unique_ptr<xbase::TTzDbf> OpenReadings(bool withIndex = true)
    {
        auto table = std::make_unique<xbase::TTzDbf>("StromDBF");
        table->SetDbfFileName(Base() + ".dbf");
        table->DbfFields = bookkeeping::ReadingFieldLines();
        table->SetExclusive(true);
        table->SetHideDeletedRecs(true);
        table->SetActive(true);
        if (table->Active() && withIndex)
            bookkeeping::Pruefe_Index(*table, Base());
        return table;
    }

    static void Add(xbase::TTzDbf& table, const TypedReading& r)
    {
        namespace f = bookkeeping::field;
        table.ClearRecord();
        table.SetDField(f::kDatum, r.date);
        table.SetLongField(f::kZaehlNeu, r.count);
        table.SetRealField(f::kPreisKwh, r.price);
        table.SetRealField(f::kGrundpreis, r.basePrice);
        table.SetLongField(f::kMWSt, r.tax);
        table.SetRealField(f::kAbschlag, r.instalment);
        table.SetCField(f::kWaehrung, r.currency);
        table.SetLongField(f::kAbleseNr, r.number);
        table.ALock();
        table.Append();
        table.UnLock();
    }

    // A field as the file holds it, without the leading blanks.
    static std::string Stored(xbase::TTzDbf& table, const char* name)
    {
        const std::string text = table.GetField(name);
        const auto first = text.find_first_not_of(' ');
        return first == std::string::npos ? std::string() : text.substr(first);
    }

    // Moves to the reading with the given number in index order (1 = first).
    static void GoToPosition(xbase::TTzDbf& table, int position)
    {
        table.GoTop();
        if (position > 1)
            table.Skip(position - 1);
    }

    testsupport::TempDir dir;
    std::string baseName = "konto";
};
