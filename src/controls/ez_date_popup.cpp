/*
 * Draws and runs the date popup by hand. The constructor measures the font's average character
 * width and height, and every area (title, arrows and 42 day cells in six rows of seven) is
 * derived from those two values. date_ is the only date state: keys, arrows and grid clicks all go
 * through SetPickedDate, which repaints, and the painters read date_ back through DayInGridCell. A
 * press on a day sets pressedInGrid_, so moving keeps picking and releasing accepts; a press on
 * neither an arrow nor a day rejects.
 */
#include "controls/ez_date_popup.h"

#include <QKeyEvent>
#include <QLocale>
#include <QMouseEvent>
#include <QPainter>
#include <QScreen>

#include "controls/calendar_moves.h"

namespace pelumo {

namespace {

// Side of an arrow's square hit area, the grid's left inset, and the cell count for six weeks of
// seven days.
constexpr int kArrow = 16;
constexpr int kMargin = 4;
constexpr int kCells = 42;

QString TitleText(const QDate& date)
{
    // Example: "January 5, 1998", with the month name taken from the current QLocale.
    return QLocale().monthName(date.month(), QLocale::LongFormat) + u' ' + QString::number(date.day()) +
           QStringLiteral(", ") + QString::number(date.year());
}

void PaintArrow(QPainter& painter, const QRect& area, bool left)
{
    const QPoint c = area.center();
    // The triangle is 5 pixels wide and 10 tall, centred on the area and pointing out toward the
    // window edge.
    const QPolygon triangle = left ? QPolygon({QPoint(c.x() - 3, c.y()), QPoint(c.x() + 2, c.y() - 5),
                                               QPoint(c.x() + 2, c.y() + 5)})
                                   : QPolygon({QPoint(c.x() + 3, c.y()), QPoint(c.x() - 2, c.y() - 5),
                                               QPoint(c.x() - 2, c.y() + 5)});
    painter.setBrush(Qt::black);
    painter.setPen(Qt::NoPen);
    painter.drawPolygon(triangle);
}

} // namespace

TfrmEzDatePopup::TfrmEzDatePopup(const QDate& date, QWidget* parent)
    : QDialog(parent, Qt::Popup | Qt::FramelessWindowHint),
      date_(date.isValid() ? date : QDate::currentDate())
{
    setObjectName(QStringLiteral("frmEzDatePopup"));
    setAccessibleName(QStringLiteral("Kalender"));
    QPalette silver = palette();
    silver.setColor(QPalette::Window, QColor(0xC0, 0xC0, 0xC0));
    setPalette(silver);
    // Without auto-fill the silver Window colour would not be painted behind the drawing.
    setAutoFillBackground(true);
    const QFontMetrics metrics(font());
    cellWidth_ = metrics.averageCharWidth();
    rowHeight_ = metrics.height();
    // The size is fixed here, so PlaceFor can use size() before the window is shown.
    setFixedSize(SizeForFont(metrics));
}

QSize TfrmEzDatePopup::SizeForFont(const QFontMetrics& metrics)
{
    // 21 widths fit seven columns of three characters plus 4 pixels on each side, and 8 rows hold
    // the title, the headings and six weeks. With width 7 and height 16 this gives 155 by 130.
    return {21 * metrics.averageCharWidth() + 8, 8 * metrics.height() + 2};
}

QPoint TfrmEzDatePopup::Placement(const QRect& edit, const QSize& size, const QRect& screen)
{
    int x = edit.left() + 1;
    int y = edit.top() + edit.height() + 1;
    const int screenRight = screen.left() + screen.width();
    const int screenBottom = screen.top() + screen.height();
    if (x + size.width() > screenRight)
        x = screenRight - size.width() - 1;
    if (y + size.height() > screenBottom)
        y = edit.top() - size.height();
    return {x, y};
}

void TfrmEzDatePopup::PlaceFor(const QWidget& edit)
{
    const QRect global(edit.mapToGlobal(QPoint(0, 0)), edit.size());
    const QScreen* screen = edit.screen();
    // The full screen geometry is used; without a screen a fixed 1280 by 1024 area is assumed.
    const QRect available = screen ? screen->geometry() : QRect(0, 0, 1280, 1024);
    move(Placement(global, size(), available));
}

void TfrmEzDatePopup::SetPickedDate(const QDate& date)
{
    // An invalid result, such as a step out of QDate's range, or an unchanged date skips the
    // repaint.
    if (!date.isValid() || date == date_)
        return;
    date_ = date;
    update();
}

QRect TfrmEzDatePopup::TitleRect() const { return {0, 1, width(), rowHeight_}; }

QRect TfrmEzDatePopup::PreviousArrowRect() const
{
    // Both arrows are 16-pixel squares centred on the title row, 2 pixels in from their edge.
    return {2, TitleRect().center().y() - kArrow / 2, kArrow, kArrow};
}

QRect TfrmEzDatePopup::NextArrowRect() const
{
    return {width() - kArrow - 2, TitleRect().center().y() - kArrow / 2, kArrow, kArrow};
}

QRect TfrmEzDatePopup::CellRect(int cell) const
{
    const int column = cell % 7;
    const int row = cell / 7;
    // Rows start two rows down, below the title and the headings. Example: width 7, height 16,
    // cell 9 gives column 2 and row 1, so the rectangle is x 46, y 49, 21 by 16.
    return {kMargin + column * 3 * cellWidth_, 1 + (2 + row) * rowHeight_, 3 * cellWidth_, rowHeight_};
}

int TfrmEzDatePopup::CellAt(const QPoint& point) const
{
    for (int cell = 0; cell < kCells; ++cell)
        if (CellRect(cell).contains(point))
            return cell;
    return -1;
}

void TfrmEzDatePopup::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    painter.setPen(Qt::gray);
    // Shrunk by one pixel so the right and bottom lines fall inside the widget.
    painter.drawRect(rect().adjusted(0, 0, -1, -1));
    PaintTitle(painter);
    PaintHeadings(painter);
    PaintDays(painter);
}

void TfrmEzDatePopup::PaintTitle(QPainter& painter)
{
    QFont bold = font();
    bold.setBold(true);
    painter.setFont(bold);
    painter.setPen(Qt::black);
    painter.drawText(TitleRect(), Qt::AlignCenter, TitleText(date_));
    PaintArrow(painter, PreviousArrowRect(), true);
    PaintArrow(painter, NextArrowRect(), false);
    // Restores the normal font for the headings and days painted next.
    painter.setFont(font());
}

void TfrmEzDatePopup::PaintHeadings(QPainter& painter)
{
    painter.setPen(Qt::darkBlue);
    for (int column = 0; column < 7; ++column) {
        // QLocale numbers the weekdays 1 for Monday to 7 for Sunday.
        const int weekday = column == 0 ? 7 : column;   // Sunday first
        // Each heading takes the rectangle of the first grid row, moved up one row.
        QRect heading = CellRect(column).translated(0, -rowHeight_);
        painter.drawText(heading, Qt::AlignCenter, QLocale().dayName(weekday, QLocale::ShortFormat).left(2));
    }
    painter.setPen(Qt::gray);
    const int y = CellRect(0).top() - 1;
    painter.drawLine(kMargin, y, width() - kMargin, y);
}

void TfrmEzDatePopup::PaintDays(QPainter& painter)
{
    for (int cell = 0; cell < kCells; ++cell) {
        const int day = DayInGridCell(date_, cell);
        // Cells for which DayInGridCell gives 0 stay empty.
        if (day == 0)
            continue;
        const QRect area = CellRect(cell);
        // The grid shows only date_'s month, so comparing the day number is enough to find the
        // picked cell.
        const bool picked = day == date_.day();
        if (picked) {
            painter.fillRect(area.adjusted(1, 0, -1, 0), palette().color(QPalette::Highlight));
            painter.setPen(palette().color(QPalette::HighlightedText));
        } else {
            painter.setPen(Qt::black);
        }
        painter.drawText(area, Qt::AlignCenter, QString::number(day));
    }
}

void TfrmEzDatePopup::keyPressEvent(QKeyEvent* event)
{
    switch (event->key()) {
    case Qt::Key_Return:
    // Accept and reject end execDialog; the caller reads PickedDate only on Accepted.
    case Qt::Key_Enter: accept(); return;
    case Qt::Key_Escape: reject(); return;
    // addDays crosses month and year edges, and the new month is painted.
    case Qt::Key_Left: SetPickedDate(date_.addDays(-1)); return;
    case Qt::Key_Right: SetPickedDate(date_.addDays(1)); return;
    case Qt::Key_Up: SetPickedDate(date_.addDays(-7)); return;
    case Qt::Key_Down: SetPickedDate(date_.addDays(7)); return;
    case Qt::Key_PageUp: SetPickedDate(PreviousMonth(date_)); return;
    case Qt::Key_PageDown: SetPickedDate(NextMonth(date_)); return;
    case Qt::Key_Home: SetPickedDate(OtherYear(date_, -1)); return;
    case Qt::Key_End: SetPickedDate(OtherYear(date_, 1)); return;
    // Other keys keep QDialog's own handling.
    default: QDialog::keyPressEvent(event);
    }
}

bool TfrmEzDatePopup::PickCellAt(const QPoint& point)
{
    const int cell = CellAt(point);
    // A point outside every cell counts as no day.
    const int day = cell < 0 ? 0 : DayInGridCell(date_, cell);
    if (day == 0)
        return false;
    SetPickedDate(QDate(date_.year(), date_.month(), day));
    return true;
}

void TfrmEzDatePopup::mousePressEvent(QMouseEvent* event)
{
    const QPoint point = event->position().toPoint();
    if (PreviousArrowRect().contains(point)) {
        SetPickedDate(PreviousMonth(date_));
    } else if (NextArrowRect().contains(point)) {
        SetPickedDate(NextMonth(date_));
    } else if (PickCellAt(point)) {
        pressedInGrid_ = true;
    } else {
        // Includes the title between the arrows, so a press there cancels.
        reject();
    }
}

void TfrmEzDatePopup::mouseMoveEvent(QMouseEvent* event)
{
    // Dragging picks each day under the cursor; off the grid the last pick stays.
    if (pressedInGrid_)
        PickCellAt(event->position().toPoint());
}

void TfrmEzDatePopup::mouseReleaseEvent(QMouseEvent*)
{
    // A release after a press on an arrow does nothing, because only a grid press sets the flag.
    if (pressedInGrid_)
        accept();
}

} // namespace pelumo
