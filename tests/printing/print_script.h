#pragma once
// Scripted UI services whose print dialog acts on the printer as a user would (choose a
// range, a file, portrait paper), installed for one test.

#include <QByteArray>
#include <QPrinter>
#include <QRegularExpression>

#include <deque>
#include <functional>

#include "support/scripted_ui_services.h"
#include "support/temp_dir.h"

namespace testsupport {

class PrintScript : public ScriptedUiServices {
public:
    // One step per showing of the print dialog: false = the user cancelled.
    std::deque<std::function<bool(QPrinter&)>> printSteps;
    // The printer's orientation each time the dialog opened.
    std::vector<QPageLayout::Orientation> orientationsShown;

    bool printDialog(QWidget*, QPrinter& printer, int, int) override
    {
        ++printDialogs;
        orientationsShown.push_back(printer.pageLayout().orientation());
        if (printSteps.empty()) {
            ADD_FAILURE() << "unexpected print dialog";
            return false;
        }
        auto step = std::move(printSteps.front());
        printSteps.pop_front();
        return step(printer);
    }
};

class ScopedPrintScript {
public:
    ScopedPrintScript() : previous_(&pelumo::Ui()) { pelumo::SetUiServices(&script_); }
    ~ScopedPrintScript() { pelumo::SetUiServices(previous_); }
    ScopedPrintScript(const ScopedPrintScript&) = delete;
    ScopedPrintScript& operator=(const ScopedPrintScript&) = delete;

    PrintScript* operator->() { return &script_; }

private:
    PrintScript script_;
    pelumo::UiServices* previous_;
};

// The user prints to a PDF file, optionally only pages from..to.
inline std::function<bool(QPrinter&)> PrintToFile(const QString& file, int from = 0, int to = 0)
{
    return [file, from, to](QPrinter& printer) {
        printer.setOutputFileName(file);
        if (from > 0) {
            printer.setPrintRange(QPrinter::PageRange);
            printer.setFromTo(from, to);
        }
        return true;
    };
}

// What a written PDF holds: its pages and the size of the first (in points).
struct PdfFacts {
    int pages = 0;
    double width = 0;
    double height = 0;
};

inline PdfFacts ReadPdf(const std::string& file)
{
    const auto bytes = ReadBytes(file);
    const QByteArray pdf(reinterpret_cast<const char*>(bytes.data()), static_cast<qsizetype>(bytes.size()));
    const QString text = QString::fromLatin1(pdf);
    PdfFacts facts;
    static const QRegularExpression page(QStringLiteral("/Type\\s*/Page(?!s)"));
    facts.pages = static_cast<int>(text.count(page));
    static const QRegularExpression box(
        QStringLiteral("/MediaBox\\s*\\[\\s*0\\s+0\\s+([\\d.]+)\\s+([\\d.]+)\\s*\\]"));
    const auto match = box.match(text);
    if (match.hasMatch()) {
        facts.width = match.captured(1).toDouble();
        facts.height = match.captured(2).toDouble();
    }
    return facts;
}

} // namespace testsupport
