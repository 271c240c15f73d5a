#pragma once
// The label that names an edit ("EditDatumCaption" for "EditDatum"): found by name among
// the edit's siblings, or created on demand, and placed beside the edit.

#include <QRect>
#include <QString>

#include "controls/edit_properties.h"

class QLabel;
class QWidget;

namespace pelumo {

// The label named after edit with the suffix "Caption" among its parent's children.
QLabel* FindCompanionLabel(const QWidget& edit);
// The same, created (owned by the parent, buddy of the edit) when it does not exist.
QLabel* CompanionLabelFor(QWidget& edit);

// Where a label of labelSize stands for an edit at editGeometry (parent coordinates):
// 4 pixels beside the edit, anchored at the edge that faces it. cpDetached: the label's
// own geometry is kept (returned as an invalid rectangle).
QRect CompanionLabelGeometry(const QRect& editGeometry, const QSize& labelSize,
                             TTzCaptionPosType position);
// Places label for edit; the label grows from its anchored edge.
void PlaceCompanionLabel(QLabel& label, const QWidget& edit, TTzCaptionPosType position);

} // namespace pelumo
