#include "app/app_resources.h"

#include <QtGlobal>

// Q_INIT_RESOURCE names a function of the global namespace.
static void InitPelumoQrc()
{
    Q_INIT_RESOURCE(pelumo);
}

namespace pelumo {

void InitAppResources()
{
    static const bool done = (InitPelumoQrc(), true);
    (void)done;
}

} // namespace pelumo
