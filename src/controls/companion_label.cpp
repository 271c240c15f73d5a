/*
 * Pairs an edit with a QLabel named after it among its parent's direct children, creating the
 * label when it is missing. PlaceCompanionLabel first sizes the label to its text, then moves it
 * to the rectangle that CompanionLabelGeometry derives from the edit's geometry and the caption
 * position.
 */
#include "controls/companion_label.h"

#include <QLabel>
#include <QWidget>

namespace pelumo {

namespace {

QString LabelName(const QWidget& edit) { return edit.objectName() + QStringLiteral("Caption"); }

// For these positions the label's right edge is the anchor, so a longer text grows leftwards.
bool AnchoredRight(TTzCaptionPosType position)
{
    return position == TTzCaptionPosType::cpLeft || position == TTzCaptionPosType::cpTopRight ||
           position == TTzCaptionPosType::cpBottomRight;
}

} // namespace

QLabel* FindCompanionLabel(const QWidget& edit)
{
    if (edit.parentWidget() == nullptr || edit.objectName().isEmpty())
        return nullptr;
    // A label of that name further down the hierarchy is not found.
    return edit.parentWidget()->findChild<QLabel*>(LabelName(edit), Qt::FindDirectChildrenOnly);
}

QLabel* CompanionLabelFor(QWidget& edit)
{
    if (QLabel* label = FindCompanionLabel(edit))
        return label;
    auto* label = new QLabel(edit.parentWidget());
    label->setObjectName(LabelName(edit));
    label->setBuddy(&edit);
    // A child created after its parent is already visible stays hidden until shown.
    label->show();
    return label;
}

QRect CompanionLabelGeometry(const QRect& edit, const QSize& size, TTzCaptionPosType position)
{
    const int l = edit.x();
    const int t = edit.y();
    const int w = edit.width();
    const int h = edit.height();
    QPoint anchor;   // top-left, or top-right for labels anchored at their right edge
    switch (position) {
    // Example: an edit at (100, 50), 80 x 20, with a 40 x 14 label gives the anchor (96, 54) and
    // the rectangle x 56, y 54, 40 x 14; cpTopLeft would give (100, 32).
    case TTzCaptionPosType::cpLeft: anchor = {l - 4, t + 4}; break;
    case TTzCaptionPosType::cpRight: anchor = {l + w + 4, t + 4}; break;
    case TTzCaptionPosType::cpTopLeft: anchor = {l, t - size.height() - 4}; break;
    case TTzCaptionPosType::cpTopRight: anchor = {l + w, t - size.height() - 4}; break;
    case TTzCaptionPosType::cpBottomLeft: anchor = {l, t + h + 4}; break;
    case TTzCaptionPosType::cpBottomRight: anchor = {l + w, t + h + 4}; break;
    // A default QRect is invalid, which tells callers to keep the label's own geometry.
    case TTzCaptionPosType::cpDetached: return {};
    }
    if (AnchoredRight(position))
        return {anchor.x() - size.width(), anchor.y(), size.width(), size.height()};
    return {anchor, size};
}

void PlaceCompanionLabel(QLabel& label, const QWidget& edit, TTzCaptionPosType position)
{
    if (position == TTzCaptionPosType::cpDetached)
        return;
    // The label is sized to its text first, so the geometry is computed from its real size.
    label.adjustSize();
    label.setAlignment((AnchoredRight(position) ? Qt::AlignRight : Qt::AlignLeft) | Qt::AlignVCenter);
    label.setGeometry(CompanionLabelGeometry(edit.geometry(), label.size(), position));
}

} // namespace pelumo
