/*
 * Gives the component tests a five-field table in a temporary directory, after installing the
 * expression parser and the NDX support that opening a component with an index list needs.
 * OpenSmallTable opens the file exclusively, creating it from the field list, and fills it with
 * three records only when it holds none, so reopening the same file keeps the same three records.
 * AddRecord is the helper both it and the tests use to add a row.
 */
#pragma once
// A small table behind a TTzDbf component, for the component tests.

#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "support/engine_state_guard.h"
#include "support/temp_dir.h"
#include "xbase/expr/expr.h"
#include "xbase/ndx/ndx.h"
#include "xbase/component/tz_dbf.h"

class TzComponentTest : public testsupport::EngineTest {
protected:
    void SetUp() override
    {
        xbase::InstallParser();
        xbase::InstallNdx();
    }

    // name C10, datum D, zahl N8, betrag N12.2, flag L; three records.
    std::unique_ptr<xbase::TTzDbf> OpenSmallTable(const std::string& componentName = "Tab",
                                                  const std::string& file = "small.dbf")
    {
        auto table = std::make_unique<xbase::TTzDbf>(componentName);
        table->SetDbfFileName(dir.file(file));
        table->DbfFields = {"name, C, 10, 0", "datum, D, 8, 0", "zahl, N, 8, 0",
                            "betrag, N, 12, 2", "flag, L, 1, 0"};
        table->SetExclusive(true);
        table->SetActive(true);
        // A table that failed to open is handed back as it is, so the caller's ASSERT on Active()
        // reports the failure.
        if (!table->Active())
            return table;
        // Records are added only to an empty file; reopening an existing file, as the index tests
        // do, does not add three more.
        if (table->RecCount() == 0) {
            // File order is zahl 30, 10, 20 with dates 03., 01. and 02.01.2001, so an index on
            // zahl or date puts Bert first.
            AddRecord(*table, "Anna", "03.01.2001", 30, 1.5);
            AddRecord(*table, "Bert", "01.01.2001", 10, 2.25);
            AddRecord(*table, "Carl", "02.01.2001", 20, -3.5);
            // After filling, the table stands on the first record, Anna.
            table->GoTop();
        }
        return table;
    }

    static void AddRecord(xbase::TTzDbf& table, const std::string& name, const std::string& date,
                          int number, double amount)
    {
        // Clearing first keeps values of the previous record out of fields not set here, such as
        // flag.
        table.ClearRecord();
        table.SetCField("name", name);
        table.SetDField("datum", date);
        table.SetLongField("zahl", number);
        table.SetRealField("betrag", amount);
        table.Append();
    }

    // A fixture member, so each test gets its own directory and names like small.dbf do not clash.
    testsupport::TempDir dir;
};
