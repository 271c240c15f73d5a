#include "controls/qn_edit.h"

namespace pelumo {

void TQnEdit::SetAlignment(TAlignment alignment)
{
    alignment_ = alignment;
    setAlignment(QtAlignment(alignment));
}

} // namespace pelumo
