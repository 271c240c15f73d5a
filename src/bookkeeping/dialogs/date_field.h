#pragma once
// The date fields of the bookkeeping dialogs: day.month.year in a masked edit whose
// untouched text is the empty mask "  .  .    ".

#include <QString>

class QLineEdit;
class QWidget;

namespace pelumo {

QLineEdit* NewDateField(QWidget* parent, const QString& name);
// The text as the program reads it: empty positions as blanks.
QString DateFieldText(const QLineEdit* edit);
void SetDateFieldText(QLineEdit* edit, const QString& text);

} // namespace pelumo
