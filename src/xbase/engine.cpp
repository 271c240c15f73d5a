#include "xbase/engine.h"

#include "xbase/dates.h"
#include "xbase/expr.h"
#include "xbase/ndx.h"

namespace xbase {

void InitEngine()
{
    InitDateSettingsFromEnvironment();
    InstallParser();
    InstallNdx();
}

} // namespace xbase
