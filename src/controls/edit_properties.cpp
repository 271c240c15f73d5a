/*
 * Maps an edit's alignment property onto Qt flags, always centred vertically.
 */
#include "controls/edit_properties.h"

namespace pelumo {

Qt::Alignment QtAlignment(TAlignment alignment)
{
    switch (alignment) {
    case TAlignment::taRightJustify: return Qt::AlignRight | Qt::AlignVCenter;
    case TAlignment::taCenter: return Qt::AlignHCenter | Qt::AlignVCenter;
    case TAlignment::taLeftJustify: break;
    }
    // taLeftJustify breaks out of the switch to share this left default.
    return Qt::AlignLeft | Qt::AlignVCenter;
}

} // namespace pelumo
