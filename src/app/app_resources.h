#pragma once
// The pictures, icons and help topics compiled into the program. Held in a static
// library, they are registered explicitly; every window that uses them calls this first.

namespace pelumo {

void InitAppResources();

} // namespace pelumo
