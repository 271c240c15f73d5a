#pragma once
// Hints are written "short|long": the short part is the tooltip ("\r" a line break), the
// long part goes to the status line. A hint without a bar uses the whole text for both.

#include <QString>

class QAction;
class QWidget;

namespace pelumo {

QString HintTooltip(const QString& hint);
QString HintStatusText(const QString& hint);
void ApplyHint(QWidget* widget, const QString& hint);
void ApplyHint(QAction* action, const QString& hint);

} // namespace pelumo
