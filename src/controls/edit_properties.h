#pragma once
// The property kinds the edits share: text alignment, case folding of typed text, and
// where an edit's companion label stands.

#include <Qt>

namespace pelumo {

enum class TAlignment { taLeftJustify, taRightJustify, taCenter };
enum class TEditCharCase { ecNormal, ecUpperCase, ecLowerCase };
enum class TTzCaptionPosType {
    cpLeft, cpRight, cpTopLeft, cpTopRight, cpBottomLeft, cpBottomRight, cpDetached
};

// Qt's alignment flags for an edit's Alignment.
Qt::Alignment QtAlignment(TAlignment alignment);

} // namespace pelumo
