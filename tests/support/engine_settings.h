#pragma once
// Tests never depend on the machine's locale: they pin the engine to German date form 5,
// four-digit years and epoch 1970, and record errors instead of ending the process.

#include "xbase/base/dates.h"
#include "xbase/base/errors.h"

namespace testsupport {

inline void PinEngineSettings()
{
    xbase::SetDateForm(5);
    xbase::SetCentury(true);
    xbase::SetEpoch(1970);
    xbase::SetErrorRaising(false);
    xbase::ClearLastError();
}

} // namespace testsupport
