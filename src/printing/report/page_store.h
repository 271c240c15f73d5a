#pragma once
// The pages of a produced report, each recorded as a picture in page units, with the
// report's title and page size. The preview shows them, the printer prints them, and
// they are saved to and loaded from ".qrp" files.

#include <QObject>
#include <QPicture>
#include <QSizeF>
#include <QString>

#include <vector>

namespace pelumo {

class TPageStore : public QObject {
    Q_OBJECT
public:
    explicit TPageStore(QObject* parent = nullptr) : QObject(parent) {}

    QString Title() const { return title_; }
    void SetTitle(const QString& title) { title_ = title; }
    // The whole sheet in millimetres.
    QSizeF PageSizeMm() const { return pageSizeMm_; }
    void SetPageSizeMm(QSizeF size) { pageSizeMm_ = size; }

    int PageCount() const { return static_cast<int>(pages_.size()); }
    // Page n, counted from 1; nullptr outside 1..PageCount().
    const QPicture* Page(int n) const;
    // False while pages are still being produced.
    bool Finished() const { return finished_; }

    // Producing: Clear, AddPage for each page, then SetFinished.
    void Clear();
    void AddPage(const QPicture& page);
    void SetFinished();

    // Both return false with a German message for the user and leave the store unchanged.
    bool Save(const QString& fileName, QString& message) const;
    bool Load(const QString& fileName, QString& message);

signals:
    // A further page can be shown.
    void PageAvailable(int pageCount);
    // Every page was replaced (cleared for a new run, or loaded from a file).
    void PagesReplaced();

private:
    // Takes title, size and pages from a saved file's checked body; false when it does
    // not hold exactly that.
    bool ReadPayload(const QByteArray& payload);

    QString title_;
    QSizeF pageSizeMm_;
    std::vector<QPicture> pages_;
    bool finished_ = true;
};

} // namespace pelumo
