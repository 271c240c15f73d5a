/*
 * A framed, rounded panel with a bold centred caption and, when asked for, a progress bar from 1
 * to 100; it starts hidden, and showCentred sizes it to its contents and places it over the middle
 * of its parent. setText keeps the accessible name equal to the caption.
 */
#include "app/status_panel.h"

#include <QLabel>
#include <QProgressBar>
#include <QVBoxLayout>

namespace pelumo {

StatusPanel::StatusPanel(const QString& objectName, const QString& text, bool withGauge, QWidget* parent)
    : QFrame(parent), label_(new QLabel(text, this))
{
    setObjectName(objectName);
    setAccessibleName(text);
    setFrameShape(QFrame::StyledPanel);
    setAutoFillBackground(true);
    // In a Qt style sheet "--" stands for "::" in a namespaced class name, so the rounded border
    // applies to the panel itself and not to its label.
    setStyleSheet(QStringLiteral(
        "pelumo--StatusPanel { background: palette(window); border: 1px solid palette(mid);"
        " border-radius: 8px; }"));
    QFont bold = label_->font();
    bold.setBold(true);
    label_->setFont(bold);
    label_->setAlignment(Qt::AlignCenter);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(24, 18, 24, 18);
    layout->setSpacing(10);
    layout->addWidget(label_);
    if (withGauge) {
        gauge_ = new QProgressBar(this);
        gauge_->setObjectName(QStringLiteral("Gauge"));
        gauge_->setAccessibleName(QStringLiteral("Gauge"));
        gauge_->setRange(1, 100);
        gauge_->setTextVisible(true);
        layout->addWidget(gauge_);
    }
    setMinimumWidth(320);
    hide();
}

void StatusPanel::setText(const QString& text)
{
    label_->setText(text);
    setAccessibleName(text);
}

QString StatusPanel::text() const { return label_->text(); }

void StatusPanel::showCentred()
{
    adjustSize();
    if (parentWidget() != nullptr) {
        const QRect area = parentWidget()->rect();
        // Centre onto centre in the parent's coordinates: a 320 by 100 panel over a 1040 by 600
        // parent moves to (519, 299) - (159, 49) = (360, 250).
        move(area.center() - rect().center());
    }
    raise();
    show();
}

} // namespace pelumo
