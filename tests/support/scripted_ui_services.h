#pragma once
// UI services for window tests: every modal step is recorded and answered from the test's
// script, never shown. A step that the script did not expect fails the test instead of
// blocking it. Install with ScopedUiScript so the services go away with the test.

#include "controls/ui_services.h"

#include <QDialog>
#include <QString>

#include <deque>
#include <functional>
#include <vector>

#include <gtest/gtest.h>

namespace testsupport {

struct ShownMessage {
    QString text;
    QString caption;
    pelumo::MessageIcon icon = pelumo::MessageIcon::None;
    pelumo::MessageButtons buttons = pelumo::MessageButtons::Ok;
};

class ScriptedUiServices : public pelumo::UiServices {
public:
    // Recorded steps.
    std::vector<ShownMessage> messages;
    std::vector<pelumo::FileDialogRequest> fileDialogs;
    std::vector<QString> dialogs;        // objectName of every dialog run modally
    int beeps = 0;
    int busyDepth = 0;                   // back to 0 when every busy(true) was undone
    int busyCalls = 0;
    int printDialogs = 0;
    int printerSetups = 0;

    // Answers, taken from the front. A box with only an OK button needs no answer.
    std::deque<pelumo::MessageResult> messageAnswers;
    std::deque<QString> fileAnswers;                     // "" = the user cancelled
    std::deque<std::function<int(QDialog*)>> dialogAnswers;
    std::deque<bool> printAnswers;
    std::deque<bool> printerSetupAnswers;

    QString lastMessage() const { return messages.empty() ? QString() : messages.back().text; }

    pelumo::MessageResult message(QWidget*, const QString& text, const QString& caption,
                                  pelumo::MessageIcon icon, pelumo::MessageButtons buttons) override
    {
        messages.push_back({text, caption, icon, buttons});
        if (!messageAnswers.empty())
            return take(messageAnswers);
        if (buttons == pelumo::MessageButtons::Ok)
            return pelumo::MessageResult::Ok;
        ADD_FAILURE() << "unexpected question: " << text.toStdString();
        return buttons == pelumo::MessageButtons::OkCancel ? pelumo::MessageResult::Cancel
                                                           : pelumo::MessageResult::No;
    }

    void beep() override { ++beeps; }

    void busy(bool on) override
    {
        ++busyCalls;
        busyDepth += on ? 1 : -1;
        EXPECT_GE(busyDepth, 0) << "busy cursor restored more often than set";
    }

    QString openFileName(QWidget*, const pelumo::FileDialogRequest& request) override
    {
        return fileAnswer(request);
    }

    QString saveFileName(QWidget*, const pelumo::FileDialogRequest& request) override
    {
        return fileAnswer(request);
    }

    int execDialog(QDialog* dialog) override
    {
        dialogs.push_back(dialog->objectName());
        if (dialogAnswers.empty()) {
            ADD_FAILURE() << "unexpected modal dialog: " << dialog->objectName().toStdString();
            return QDialog::Rejected;
        }
        auto answer = take(dialogAnswers);
        return answer(dialog);
    }

    bool printDialog(QWidget*, QPrinter&, int, int) override
    {
        ++printDialogs;
        return answerOrFail(printAnswers, "print dialog");
    }

    bool printerSetup(QWidget*, QPrinter&) override
    {
        ++printerSetups;
        return answerOrFail(printerSetupAnswers, "printer setup");
    }

private:
    template <typename T>
    static T take(std::deque<T>& queue)
    {
        T value = std::move(queue.front());
        queue.pop_front();
        return value;
    }

    QString fileAnswer(const pelumo::FileDialogRequest& request)
    {
        fileDialogs.push_back(request);
        if (fileAnswers.empty()) {
            ADD_FAILURE() << "unexpected file dialog: " << request.caption.toStdString();
            return {};
        }
        return take(fileAnswers);
    }

    static bool answerOrFail(std::deque<bool>& answers, const char* what)
    {
        if (answers.empty()) {
            ADD_FAILURE() << "unexpected " << what;
            return false;
        }
        return take(answers);
    }
};

// Installs a script for one test and puts the previous services back afterwards.
class ScopedUiScript {
public:
    ScopedUiScript() : previous_(&pelumo::Ui()) { pelumo::SetUiServices(&script_); }
    ~ScopedUiScript() { pelumo::SetUiServices(previous_); }
    ScopedUiScript(const ScopedUiScript&) = delete;
    ScopedUiScript& operator=(const ScopedUiScript&) = delete;

    ScriptedUiServices* operator->() { return &script_; }
    ScriptedUiServices& operator*() { return script_; }

private:
    ScriptedUiServices script_;
    pelumo::UiServices* previous_;
};

} // namespace testsupport
