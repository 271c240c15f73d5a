#pragma once
// TfrmEzDatePopup: the small calendar window of the date edits, drawn by itself. It shows
// "mmmm d, yyyy" with an arrow area at each end (previous / next month) over the month in
// seven columns from Sunday. Keys: Enter OK, Escape Cancel, Left/Right a day, Up/Down a
// week, Page Up/Down a month, Home/End a year. A click on a day picks it (dragging picks
// along), releasing closes with OK; a click elsewhere closes with Cancel.
// Run it through pelumo::Ui().execDialog; on Accepted read PickedDate().

#include <QDate>
#include <QDialog>

namespace pelumo {

class TfrmEzDatePopup : public QDialog {
    Q_OBJECT
public:
    // date: the edit's date; a null date opens on today.
    explicit TfrmEzDatePopup(const QDate& date, QWidget* parent = nullptr);

    QDate PickedDate() const { return date_; }
    void SetPickedDate(const QDate& date);

    // Size from the font: 21 character widths + 8 by 8 character heights + 2.
    static QSize SizeForFont(const QFontMetrics& metrics);
    // One pixel right of and below the edit (global rectangle); moved left to end one
    // pixel before the screen's right edge, and above the edit when it would pass the
    // bottom edge.
    static QPoint Placement(const QRect& edit, const QSize& size, const QRect& screen);
    // Places the window for edit on edit's screen.
    void PlaceFor(const QWidget& edit);

    // The geometry of the parts, for painting and for the mouse.
    QRect TitleRect() const;
    QRect PreviousArrowRect() const;
    QRect NextArrowRect() const;
    QRect CellRect(int cell) const;
    // Cell under a point of the grid, or -1.
    int CellAt(const QPoint& point) const;

protected:
    void paintEvent(QPaintEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;

private:
    void PaintTitle(QPainter& painter);
    void PaintHeadings(QPainter& painter);
    void PaintDays(QPainter& painter);
    bool PickCellAt(const QPoint& point);

    QDate date_;
    int cellWidth_ = 0;    // one character width; a day column is three of them
    int rowHeight_ = 0;
    bool pressedInGrid_ = false;
};

} // namespace pelumo
