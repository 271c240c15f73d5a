#pragma once
// TMypreview: the print preview of a report. Shows its pages one at a time at a chosen
// zoom, pages through them, saves them to a ".qrp" file and loads one again, prints
// through the printer component and saves a PDF file.

#include <QDialog>

#include <functional>

#include "printing/vo_printer.h"

class QAction;
class QActionGroup;
class QComboBox;
class QLabel;
class QLineEdit;
class QMenu;
class QMenuBar;
class QToolBar;
class QToolButton;

namespace pelumo {

class TBandedReport;
class TPageStore;
class TQRPreview;

class TMypreview : public QDialog {
    Q_OBJECT
public:
    explicit TMypreview(QWidget* parent = nullptr);

    // The report to show and print; its page store is what the window shows.
    void SetReport(TBandedReport* report);
    // Where the file dialogs start.
    QString programFolder;
    // Called when the user leaves the window (the main window's preview-return flag).
    std::function<void()> previewReturned;

    // Controls, under the names the handlers use.
    TQRPreview* QRPreview1;
    QToolBar* Bedienungsleiste;
    QComboBox* cmbZoom;
    QLineEdit* edPageNumber;
    QLabel* lblPages;
    QAction* actFirstPage;
    QAction* actPrevPage;
    QAction* actNextPage;
    QAction* actLastPage;
    QAction* actLoad;
    QAction* actSave;
    QAction* actPrint;
    QAction* actPdf;
    QAction* actBack;
    QMenu* MenuDatei;
    QMenu* MenuSeitengroesse;
    QMenu* PopupMenu1;
    TVoPrinter VoPrinter1;

    // Handlers.
    void FormShow();
    void RefreshPageControls();
    void SetZoomIndex(int z);
    void cmbZoomChange(int index);
    void MenuZoomClick(QAction* item);
    void aClick();
    void btnPrevPageClick();
    void btnNextPageClick();
    void btnLastPageClick();
    void edPageNumberExit();
    void btnSaveClick();
    void btnLoadClick();
    void Btn97print();
    void BtnPdfClick();
    void btnzurueckClick();

    TPageStore* PageStore() const;
    int CurrentPage() const;

protected:
    void showEvent(QShowEvent* event) override;
    void reject() override;

private:
    void BuildActions();
    void BuildMenus(QMenuBar* bar);
    void BuildToolBar();
    void BuildPopup();
    QAction* AddZoomAction(const QString& text, int tag);
    QToolButton* AddTextButton(const QString& name, QAction* action);
    void GoToPage(int n);

    TBandedReport* report_ = nullptr;
    QList<QAction*> zoomActions_;
    bool shown_ = false;
};

// The name a list is saved under: any extension other than exactly ".qrp" is replaced by
// it (liste.txt and liste.QRP become liste.qrp).
QString WithListExtension(const QString& fileName);

} // namespace pelumo
