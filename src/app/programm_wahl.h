#pragma once
// The selection of the kind of supply: a picture with three kind regions, the maker and
// an exit region. The choice (-1 none, 0 electricity, 1 water, 2 gas, 3 about box, 4 end
// the program) is carried out at once; the dialog has no other way out.

#include <QDialog>
#include <functional>

namespace pelumo {

class THotImage;

class TProgrammWahl : public QDialog {
    Q_OBJECT
public:
    static constexpr int kHelpContext = 7;
    enum Choice { KeineWahl = -1, WahlStrom = 0, WahlWasser = 1, WahlGas = 2, WahlUeber = 3, WahlBeenden = 4 };

    explicit TProgrammWahl(QWidget* parent = nullptr);

    int Auswahl = KeineWahl;
    // Choice 4: the main window's close timer, which ends the program after the dialog.
    std::function<void()> onEndProgram;
    // Choice 3: shows the about box modally.
    std::function<void()> onShowAbout;

    THotImage* picture() const { return picture_; }

    // Carries out Auswahl, or the spot under the mouse when one is active.
    void AuswahlClick();

protected:
    void keyPressEvent(QKeyEvent* event) override;
    void closeEvent(QCloseEvent* event) override;
    void showEvent(QShowEvent* event) override;

public slots:
    void reject() override;

private:
    void FormKeyDown(QKeyEvent* event);
    void carryOut();
    void EnsureKindFolder();

    THotImage* picture_;
    bool closingByChoice_ = false;
};

// The selection picture and its spots, from the program's resources.
QPixmap SelectionPicture(qreal devicePixelRatio);

} // namespace pelumo
