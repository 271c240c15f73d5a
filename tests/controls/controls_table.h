#pragma once
// A small reading table behind a TTzDbf component for the control tests: a fresh file in
// a temp dir, opened exclusively, with an index on the date so that the order differs
// from the record order.

#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "support/engine_settings.h"
#include "support/temp_dir.h"
#include "xbase/component/tz_dbf.h"

namespace controlstest {

struct Row {
    std::string name;
    std::string date;   // dd.MM.yyyy
    int count;
    double amount;
};

class ControlsTableTest : public testsupport::PinnedEngineTest {
protected:
    // name C10, datum D, zaehlneu N8, betragg N12.2, waehrung C3.
    std::unique_ptr<xbase::TTzDbf> OpenTable(const std::vector<Row>& rows, const std::string& base = "strom")
    {
        auto table = std::make_unique<xbase::TTzDbf>(base);
        table->SetDbfFileName(dir.file(base + ".dbf"));
        table->DbfFields = {"name, C, 10, 0", "datum, D, 8, 0", "zaehlneu, N, 8, 0",
                            "betragg, N, 12, 2", "waehrung, C, 3, 0"};
        table->IndexList = {"1," + dir.file(base + ".ndx") + ",Dtos(Datum)"};
        table->CreateIndex = xbase::TCreateIndexType::ciAlways;
        table->SetExclusive(true);
        table->SetActive(true);
        EXPECT_TRUE(table->Active());
        for (const Row& row : rows)
            Add(*table, row);
        if (!rows.empty())
            table->GoTop();
        return table;
    }

    static void Add(xbase::TTzDbf& table, const Row& row)
    {
        table.ClearRecord();
        table.SetCField("name", row.name);
        table.SetDField("datum", row.date);
        table.SetLongField("zaehlneu", row.count);
        table.SetRealField("betragg", row.amount);
        table.Append();
    }

    // The record as another reader of the file sees it: closed and opened again.
    std::string ReadBack(xbase::TTzDbf& table, const std::string& field, int recNo)
    {
        table.SetActive(false);
        table.SetActive(true);
        table.Go(recNo);
        return table.GetField(field);
    }

    testsupport::TempDir dir;
};

} // namespace controlstest
