/*
 * Provides the help window and the topic table behind it. Each topic pairs a context number with a
 * title, and its text is the HTML resource named after that number. HelpContexts and HelpTitle
 * answer from the table, and the window lists the titles in table order beside a text browser.
 * Picking a list item, clicking a link in the text and calling showTopic all end in open, which
 * loads a page only when the context changes.
 */
#include "app/help_window.h"

#include <QHBoxLayout>
#include <QListWidget>
#include <QSplitter>
#include <QTextBrowser>
#include <QUrl>

namespace pelumo {

namespace {

struct Topic {
    int context;
    const char* title;
};

// Title of every topic; the texts are the resources ":/pelumo/help/<context>.html".
constexpr Topic kTopics[] = {
    {1, "Inhalt: Pelumo"},
    {7, "Strom, Wasser oder Gas wählen"},
    {32, "Neue Datei anlegen"},
    {12, "Datei öffnen"},
    {55, "Ablesungen (Eingabe)"},
    {42, "Blättern"},
    {10, "Liste"},
    {11, "Grafik"},
    {51, "Einstellungen: Tarif und Währung"},
    {50, "Dateien löschen und reorganisieren"},
    {41, "Programm beenden"},
};

QUrl TopicUrl(int context)
{
    // For example, context 55 gives qrc:/pelumo/help/55.html.
    return QUrl(QStringLiteral("qrc:/pelumo/help/%1.html").arg(context));
}

} // namespace

const QList<int>& HelpContexts()
{
    // Built once, in kTopics order, so front() is context 1, the contents topic.
    static const QList<int> contexts = [] {
        QList<int> list;
        for (const Topic& t : kTopics)
            list << t.context;
        return list;
    }();
    return contexts;
}

QString HelpTitle(int context)
{
    for (const Topic& t : kTopics)
        if (t.context == context)
            return QString::fromUtf8(t.title);
    // An unknown context gives an empty string.
    return {};
}

HelpWindow::HelpWindow(QWidget* parent)
    : QWidget(parent, Qt::Window), topics_(new QListWidget), browser_(new QTextBrowser)
{
    setObjectName(QStringLiteral("Hilfe"));
    setWindowTitle(QStringLiteral("Pelumo - Hilfe"));
    topics_->setObjectName(QStringLiteral("HilfeThemen"));
    topics_->setAccessibleName(QStringLiteral("Themen"));
    browser_->setObjectName(QStringLiteral("HilfeText"));
    browser_->setAccessibleName(QStringLiteral("Hilfetext"));
    // The browser does not follow links itself; the anchorClicked handler sends them through
    // showTopic, so the list selection moves with the text.
    browser_->setOpenLinks(false);
    for (const Topic& t : kTopics) {
        auto* item = new QListWidgetItem(QString::fromUtf8(t.title), topics_);
        // The context is stored in the item so the selection handler can open it.
        item->setData(Qt::UserRole, t.context);
    }
    topics_->setMaximumWidth(260);
    topics_->setSpacing(3);
    browser_->document()->setDocumentMargin(14);
    auto* splitter = new QSplitter(this);
    splitter->addWidget(topics_);
    splitter->addWidget(browser_);
    splitter->setStretchFactor(1, 1);
    auto* layout = new QHBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(splitter);
    resize(820, 560);

    connect(topics_, &QListWidget::currentItemChanged, this, [this](QListWidgetItem* item) {
        if (item != nullptr)
            open(item->data(Qt::UserRole).toInt());
    });
    // Links between topics read "<context>.html".
    connect(browser_, &QTextBrowser::anchorClicked, this, [this](const QUrl& url) {
        bool ok = false;
        // For example, "12.html" becomes "12" and then 12. A name whose first part is not a number
        // fails toInt and the click is ignored.
        const int context = url.fileName().section(QLatin1Char('.'), 0, 0).toInt(&ok);
        if (ok)
            showTopic(context);
    });
}

void HelpWindow::showTopic(int context)
{
    // An unknown context falls back to the first topic, the contents.
    if (!HelpContexts().contains(context))
        context = HelpContexts().front();
    // Changing the current row emits currentItemChanged, whose handler already calls open, so the
    // next open returns early. If the row was already current, no signal fires and the explicit
    // open does the loading.
    topics_->setCurrentRow(int(HelpContexts().indexOf(context)));
    open(context);
    show();
    raise();
    activateWindow();
}

void HelpWindow::open(int context)
{
    // The same topic is not loaded again, so repeated calls keep the reader's scroll position.
    if (context == current_)
        return;
    current_ = context;
    browser_->setSource(TopicUrl(context));
}

} // namespace pelumo
