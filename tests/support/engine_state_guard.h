#pragma once
// The engine keeps its settings, hooks and work areas process-wide. A test holds this
// guard so that it starts from one known state and leaves nothing behind: the guard saves
// everything a test may change, pins the settings tests rely on, and on destruction closes
// every area and puts back what it saved.

#include <gtest/gtest.h>

#include <cstddef>

#include "xbase/base/dates.h"
#include "xbase/base/errors.h"
#include "xbase/base/os_file.h"
#include "xbase/dbf/dbf.h"
#include "xbase/ndx/sort.h"
#include "xbase/table/index_hooks.h"
#include "xbase/table/parser_hooks.h"
#include "xbase/table/table.h"

namespace testsupport {

// Tests never depend on the machine's locale: they pin the engine to German date form 5,
// four-digit years and epoch 1970, and record errors instead of ending the process.
inline void PinEngineSettings()
{
    xbase::SetDateForm(5);
    xbase::SetCentury(true);
    xbase::SetEpoch(1970);
    xbase::SetErrorRaising(false);
    xbase::ClearLastError();
}

class EngineStateGuard {
public:
    EngineStateGuard()
    {
        xbase::CloseAllAreas();
        PinEngineSettings();
        xbase::dbfSettings() = {};
        xbase::tableSettings() = {};
        xbase::Select(1);
    }

    ~EngineStateGuard()
    {
        {
            xbase::ErrorRaisingOff quiet;
            xbase::CloseAllAreas();
        }
        xbase::ClearWriteFailure();
        xbase::Select(1);
        xbase::SetDateForm(dateForm_);
        xbase::SetCentury(century_);
        xbase::SetEpoch(epoch_);
        xbase::SetDefaultDecimals(defaultDecimals_);
        xbase::dbfSettings() = dbf_;
        xbase::tableSettings() = table_;
        xbase::RegisterParserHooks(parser_);
        xbase::InstallIndexHooks(indexModule_);
        xbase::SetSortMemoryBudget(sortBudget_);
        xbase::ClearLastError();
        xbase::SetErrorRaising(raising_);
    }

    EngineStateGuard(const EngineStateGuard&) = delete;
    EngineStateGuard& operator=(const EngineStateGuard&) = delete;

private:
    int dateForm_ = xbase::DateForm();
    bool century_ = xbase::Century();
    int epoch_ = xbase::Epoch();
    int defaultDecimals_ = xbase::DefaultDecimals();
    bool raising_ = xbase::ErrorRaising();
    xbase::DbfSettings dbf_ = xbase::dbfSettings();
    xbase::TableSettings table_ = xbase::tableSettings();
    const xbase::ParserHooks* parser_ = xbase::Parser();
    const xbase::IndexHooks* indexModule_ = xbase::IndexModule();
    std::size_t sortBudget_ = xbase::SortMemoryBudget();
};

// A test that runs inside an EngineStateGuard.
class EngineTest : public ::testing::Test {
protected:
    EngineStateGuard engineState;
};

} // namespace testsupport
