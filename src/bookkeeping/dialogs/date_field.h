#pragma once
// The date fields of the tariff and filter dialogs: day.month.year in a masked edit whose
// untouched text reads as blanks with the separators ("  .  .    ").

#include <QString>

class QWidget;

namespace pelumo {

class TTzCustomMaskEdit;

TTzCustomMaskEdit* NewDateField(QWidget* parent, const QString& name);
// The text as the program reads it: empty positions as blanks.
QString DateFieldText(const TTzCustomMaskEdit* edit);
void SetDateFieldText(TTzCustomMaskEdit* edit, const QString& text);

// The mask of a date the user must give in full (day, month and year).
QString FullDateMask();

} // namespace pelumo
