/*
 * Keeps a report's pages as recorded pictures and writes them to and reads them from a file. The
 * file holds a magic number, a format version, a body written with QDataStream and a checksum of
 * that body. Save builds the body in memory first so its checksum can follow it, and writes
 * through QSaveFile. Load checks each layer in turn, and ReadPayload parses into locals, taking
 * title, size and pages over only once everything has been read and every page plays.
 */
#include "printing/report/page_store.h"

#include <QDataStream>
#include <QDir>
#include <QFile>
#include <QImage>
#include <QPainter>
#include <QSaveFile>

namespace pelumo {

namespace {

// "PQRP": a Pelumo report page file.
constexpr quint32 kMagic = 0x50515250;
constexpr quint16 kVersion = 1;
// A fixed stream version keeps the byte layout of strings, sizes and byte arrays the same
// whichever Qt version writes or reads the file.
constexpr QDataStream::Version kStreamVersion = QDataStream::Qt_6_0;
// More pages than a data file of 9,999 readings gives, many times over.
constexpr quint32 kMaxPages = 100000;
constexpr double kMaxSideMm = 10000.0;

QString Shown(const QString& fileName)
{
    return QDir::toNativeSeparators(fileName);
}

QString DamagedText(const QString& fileName)
{
    return QStringLiteral("Die gespeicherte Liste \"%1\" ist beschädigt und kann nicht geladen werden.")
        .arg(Shown(fileName));
}

// A picture whose own header or checksum is wrong refuses to play.
bool Playable(QPicture& page)
{
    if (page.size() == 0)
        return false;
    QImage probe(1, 1, QImage::Format_RGB32);
    QPainter painter(&probe);
    return page.play(&painter);
}

// Rejects zero, negative and oversized sides; a default QSizeF, which is (-1, -1), fails too.
bool PlausibleSize(QSizeF size)
{
    return size.width() > 0 && size.height() > 0 && size.width() < kMaxSideMm
        && size.height() < kMaxSideMm;
}

} // namespace

const QPicture* TPageStore::Page(int n) const
{
    if (n < 1 || n > PageCount())
        return nullptr;
    return &pages_[static_cast<std::size_t>(n - 1)];
}

void TPageStore::Clear()
{
    pages_.clear();
    finished_ = false;
    emit PagesReplaced();
}

void TPageStore::AddPage(const QPicture& page)
{
    pages_.push_back(page);
    // The signal carries the new count, so the first page gives 1; the view repaints when the page
    // it shows has just arrived.
    emit PageAvailable(PageCount());
}

void TPageStore::SetFinished()
{
    finished_ = true;
}

bool TPageStore::Save(const QString& fileName, QString& message) const
{
    QByteArray payload;
    {
        QDataStream body(&payload, QIODevice::WriteOnly);
        body.setVersion(kStreamVersion);
        body << title_ << pageSizeMm_ << static_cast<quint32>(pages_.size());
        for (const auto& page : pages_)
            body << QByteArray(page.data(), static_cast<qsizetype>(page.size()));
    }
    QSaveFile file(fileName);
    if (file.open(QIODevice::WriteOnly)) {
        QDataStream out(&file);
        out.setVersion(kStreamVersion);
        // Magic and version stay outside the checksummed body, so Load can tell a foreign file or
        // another format from a damaged one.
        out << kMagic << kVersion << payload << qChecksum(payload);
        // commit() replaces the target only when all writes succeeded; an uncommitted QSaveFile
        // discards its temporary file.
        if (out.status() == QDataStream::Ok && file.commit())
            return true;
    }
    message = QStringLiteral("Die Liste kann nicht unter \"%1\" gespeichert werden: %2")
                  .arg(Shown(fileName), file.errorString());
    return false;
}

bool TPageStore::Load(const QString& fileName, QString& message)
{
    QFile file(fileName);
    if (!file.open(QIODevice::ReadOnly)) {
        message = QStringLiteral("Die Datei \"%1\" kann nicht geöffnet werden: %2")
                      .arg(Shown(fileName), file.errorString());
        return false;
    }
    QDataStream in(&file);
    in.setVersion(kStreamVersion);
    quint32 magic = 0;
    quint16 version = 0;
    in >> magic >> version;
    if (in.status() != QDataStream::Ok || magic != kMagic) {
        message = QStringLiteral("Die Datei \"%1\" ist keine gespeicherte Liste.").arg(Shown(fileName));
        return false;
    }
    if (version != kVersion) {
        message = QStringLiteral("Die gespeicherte Liste \"%1\" stammt aus einer anderen "
                                 "Programmversion und kann nicht geladen werden.")
                      .arg(Shown(fileName));
        return false;
    }
    QByteArray payload;
    quint16 checksum = 0;
    in >> payload >> checksum;
    // atEnd() rejects trailing bytes after the checksum, and the checksum is compared before the
    // body is parsed.
    if (in.status() != QDataStream::Ok || !in.atEnd() || checksum != qChecksum(payload)
        || !ReadPayload(payload)) {
        message = DamagedText(fileName);
        return false;
    }
    // A loaded file is complete, so the store counts as finished, and PagesReplaced sends the view
    // back to page 1.
    finished_ = true;
    emit PagesReplaced();
    return true;
}

bool TPageStore::ReadPayload(const QByteArray& payload)
{
    QDataStream in(payload);
    in.setVersion(kStreamVersion);
    QString title;
    QSizeF size;
    quint32 count = 0;
    in >> title >> size >> count;
    // The count is bounded before the loop, so a damaged count cannot start an endless run of
    // reads.
    if (in.status() != QDataStream::Ok || !PlausibleSize(size) || count > kMaxPages)
        return false;
    std::vector<QPicture> pages;
    for (quint32 i = 0; i < count; ++i) {
        QByteArray data;
        in >> data;
        if (in.status() != QDataStream::Ok)
            return false;
        QPicture page;
        page.setData(data.constData(), static_cast<uint>(data.size()));
        if (!Playable(page))
            return false;
        pages.push_back(std::move(page));
    }
    if (!in.atEnd())
        return false;
    title_ = title;
    pageSizeMm_ = size;
    pages_ = std::move(pages);
    return true;
}

} // namespace pelumo
