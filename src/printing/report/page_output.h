#pragma once
// Sends stored pages to a paged device (a printer or a PDF file): one page per sheet, each
// drawn over the whole sheet.

#include <QString>

#include <functional>

class QPagedPaintDevice;

namespace pelumo {

class TPageStore;

// Pages first..last (counted from 1); stops after the current page when aborted() says so.
// False when the device could not be painted on.
bool PaintPages(QPagedPaintDevice& device, const TPageStore& store, int first, int last,
                const std::function<bool()>& aborted = {});

// Writes every page of the store to a PDF file of the store's page size; false with a
// German message for the user.
bool SavePdf(const TPageStore& store, const QString& fileName, QString& message);

} // namespace pelumo
