#pragma once

#include "EventLog.h"
#include "ModalLoop.h"
#include "platform/ui/FileDialogs.h"
#include "platform/ui/MessageBoxes.h"

#include <QQueue>

// Message boxes that answer as the test scripted and log "box <type>: <text>". Given a loop,
// each box runs it while it is open.
class FakeMessageBoxes final : public platform::MessageBoxService {
public:
    explicit FakeMessageBoxes(EventLog& log, ModalLoop* loop = nullptr) : log_(log), loop_(loop) { }

    // The next box answers this; unscripted boxes answer OK (or Yes).
    void answerNext(platform::DialogButton answer) { answers_.enqueue(answer); }
    platform::DialogButton showTyped(
        platform::MessageType type, platform::DialogButtons buttons, const QString& text) override;
    void showPlain(const QString& text) override;
    void showError(const QString& text) override;

private:
    platform::DialogButton answer(platform::DialogButtons buttons);

    EventLog& log_;
    ModalLoop* loop_;
    QQueue<platform::DialogButton> answers_;
};

// File dialogs that return the scripted file names and log "open dialog <title>". Given a
// loop, each dialog runs it while it is open.
class FakeFileDialogs final : public platform::FileDialogService {
public:
    explicit FakeFileDialogs(EventLog& log, ModalLoop* loop = nullptr) : log_(log), loop_(loop) { }

    void chooseNext(const QString& fileName) { answers_.enqueue(fileName); }
    void cancelNext() { answers_.enqueue(QString()); }

    std::optional<QString> chooseFileToOpen(const platform::FileDialogRequest& request) override;
    std::optional<QString> chooseFileToSave(const platform::FileDialogRequest& request) override;

    const platform::FileDialogRequest& lastRequest() const { return lastRequest_; }

private:
    std::optional<QString> answer(const char* kind, const platform::FileDialogRequest& request);

    EventLog& log_;
    ModalLoop* loop_;
    QQueue<QString> answers_;
    platform::FileDialogRequest lastRequest_;
};
