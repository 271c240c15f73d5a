#include "bookkeeping/dialogs/date_field.h"

#include <QLineEdit>

namespace pelumo {

QLineEdit* NewDateField(QWidget* parent, const QString& name)
{
    auto* edit = new QLineEdit(parent);
    edit->setObjectName(name);
    edit->setInputMask(QStringLiteral("99.99.9999;_"));
    return edit;
}

QString DateFieldText(const QLineEdit* edit)
{
    QString text = edit->displayText();
    text.replace(QLatin1Char('_'), QLatin1Char(' '));
    return text;
}

void SetDateFieldText(QLineEdit* edit, const QString& text)
{
    edit->setText(text);
}

} // namespace pelumo
