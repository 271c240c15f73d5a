#pragma once
// The paper in the page view: a white sheet with a thin shadow on which one recorded
// page is drawn.

#include <QPointer>
#include <QWidget>

#include "printing/report/page_store.h"

namespace pelumo {

class TPageSheet : public QWidget {
    Q_OBJECT
public:
    explicit TPageSheet(QWidget* parent = nullptr);

    // Page n of the store (a blank sheet while it has no such page) on a sheet of the
    // given size in pixels. The page is fetched when painted: the store may grow meanwhile.
    void Show(TPageStore* store, int n, QSize sheetSize, double pixelsPerMm);

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    QPointer<TPageStore> store_;
    int pageNumber_ = 0;
    double pixelsPerMm_ = 1.0;
};

} // namespace pelumo
