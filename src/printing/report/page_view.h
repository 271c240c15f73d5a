#pragma once
// The page view of the report engine: shows one page of a page store on a grey desk at a
// zoom (a percentage of the paper's real size, or fitted to the width or the whole page)
// and tells when the store has a further page.

#include <QPointer>
#include <QScrollArea>

namespace pelumo {

class TPageStore;
class TPageSheet;

enum class ZoomMode { Percent, PageWidth, WholePage };

class TQRPreview : public QScrollArea {
    Q_OBJECT
public:
    explicit TQRPreview(QWidget* parent = nullptr);

    // The store to show (not owned); nullptr detaches the view.
    void SetPageStore(TPageStore* store);
    TPageStore* PageStore() const { return store_; }

    int PageNumber() const { return pageNumber_; }
    // Shows page n (1 .. the store's page count).
    void SetPageNumber(int n);

    void SetZoom(int percent);
    void SetZoomMode(ZoomMode mode);
    ZoomMode Mode() const { return mode_; }
    int ZoomPercent() const { return percent_; }
    // Screen pixels per millimetre of paper at the current zoom.
    double PixelsPerMm() const;

signals:
    // The store has produced a further page.
    void PageAvailable(int pageCount);
    // The store's pages were replaced (a new run or a loaded file).
    void PagesReplaced();

protected:
    void resizeEvent(QResizeEvent* event) override;

private:
    void UpdateSheet();
    QSizeF PaperMm() const;

    QPointer<TPageStore> store_;
    TPageSheet* sheet_;
    int pageNumber_ = 1;
    int percent_ = 100;
    ZoomMode mode_ = ZoomMode::Percent;
};

} // namespace pelumo
