#pragma once
// The about box: program name, version and what the program is for.

#include <QDialog>

namespace pelumo {

class TAboutBox : public QDialog {
    Q_OBJECT
public:
    explicit TAboutBox(QWidget* parent = nullptr);
};

} // namespace pelumo
