#pragma once
// Tests never depend on the machine's locale: they pin the engine to German date form 5,
// four-digit years and epoch 1970, and record errors instead of ending the process.

#include "xbase/base/dates.h"
#include "xbase/base/errors.h"

#include <gtest/gtest.h>

namespace testsupport {

inline void PinEngineSettings()
{
    xbase::SetDateForm(5);
    xbase::SetCentury(true);
    xbase::SetEpoch(1970);
    xbase::SetErrorRaising(false);
    xbase::ClearLastError();
}

// A test whose settings are pinned before it runs and again afterwards, so that a test that
// changes the date form or the century leaves no trace in the next one.
class PinnedEngineTest : public ::testing::Test {
protected:
    void SetUp() override { PinEngineSettings(); }
    void TearDown() override { PinEngineSettings(); }
};

} // namespace testsupport
