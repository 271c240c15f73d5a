/*
 * Starts the engine: the date settings first, then the expression parser and the NDX module.
 */
#include "xbase/engine.h"

#include "xbase/base/dates.h"
#include "xbase/expr/expr.h"
#include "xbase/ndx/ndx.h"

namespace xbase {

void InitEngine()
{
    InitDateSettingsFromEnvironment();
    InstallParser();
    InstallNdx();
}

} // namespace xbase
