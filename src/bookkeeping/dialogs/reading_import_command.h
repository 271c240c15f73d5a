#pragma once
// "Ablesungen importieren…": choose a CSV file, see the preview, confirm, and the readings
// are appended and the file recalculated. Nothing is written before the confirmation.

#include <QString>

#include <functional>

#include "xbase/component/tz_odbf.h"

class QWidget;

namespace pelumo {

inline constexpr const char* kImportCaption = "Ablesungen importieren";

// True when readings were written: they were appended, recalculate ran once (the main
// window's recalculation with its progress panel) and the table stands on the last
// reading; the caller then marks list and chart stale and shows its balance.
// startFolder: where the file dialog opens.
bool ImportReadings(QWidget* parent, xbase::TTzODbf& table, const QString& startFolder,
                    const std::function<void()>& recalculate);

} // namespace pelumo
