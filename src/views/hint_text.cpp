/*
 * Splits a hint at its first bar into a tooltip part and a status part, treats the "\r" marker
 * differently in each, and sets both texts on a widget or an action.
 */
#include "views/hint_text.h"

#include <QAction>
#include <QWidget>

namespace pelumo {

namespace {

QString ShortPart(const QString& hint)
{
    // Only the first bar splits the hint; any later bar stays in the long part.
    const qsizetype bar = hint.indexOf(QLatin1Char('|'));
    return bar < 0 ? hint : hint.left(bar);
}

QString LongPart(const QString& hint)
{
    const qsizetype bar = hint.indexOf(QLatin1Char('|'));
    return bar < 0 ? hint : hint.mid(bar + 1);
}

} // namespace

QString HintTooltip(const QString& hint)
{
    QString tip = ShortPart(hint);
    tip.replace(QLatin1Char('\r'), QLatin1Char('\n'));
    return tip.trimmed();
}

QString HintStatusText(const QString& hint)
{
    QString text = LongPart(hint);
    text.replace(QLatin1Char('\r'), QLatin1Char(' '));
    // simplified also collapses runs of whitespace and trims the ends, so "a:\rb" becomes "a: b".
    return text.simplified();
}

void ApplyHint(QWidget* widget, const QString& hint)
{
    widget->setToolTip(HintTooltip(hint));
    widget->setStatusTip(HintStatusText(hint));
}

void ApplyHint(QAction* action, const QString& hint)
{
    action->setToolTip(HintTooltip(hint));
    action->setStatusTip(HintStatusText(hint));
}

} // namespace pelumo
