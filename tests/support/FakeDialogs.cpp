/*
 * Scripted dialogs for tests. Message boxes log "box <kind>: <text>" and return the next queued
 * answer. File dialogs log "<kind> dialog <title>", remember the request, and return the next
 * queued file name. When a ModalLoop was given, both run it before taking an answer, so a test can
 * act while the dialog is open.
 */
#include "FakeDialogs.h"

using namespace platform;

namespace {

// An enum value outside the four cases yields an empty name.
QString typeName(MessageType type)
{
    switch (type) {
    case MessageType::Warning:
        return QStringLiteral("Warning");
    case MessageType::Error:
        return QStringLiteral("Error");
    case MessageType::Information:
        return QStringLiteral("Information");
    case MessageType::Confirmation:
        return QStringLiteral("Confirmation");
    }
    return QString();
}

} // namespace

DialogButton FakeMessageBoxes::answer(DialogButtons buttons)
{
    // The loop runs first, so an answer queued during the loop is the one taken.
    if (loop_)
        loop_->run();
    if (!answers_.isEmpty())
        return answers_.dequeue();
    // Unscripted boxes answer Ok if it is offered, else Yes, else whatever dismissAnswer chooses
    // for the buttons.
    return (buttons & ButtonOk) ? ButtonOk
        : (buttons & ButtonYes) ? ButtonYes
                                : dismissAnswer(buttons);
}

DialogButton FakeMessageBoxes::showTyped(
    MessageType type, DialogButtons buttons, const QString& text)
{
    log_.add(QStringLiteral("box %1: %2").arg(typeName(type), text));
    return answer(buttons);
}

void FakeMessageBoxes::showPlain(const QString& text)
{
    log_.add(QStringLiteral("box Vexolan: %1").arg(text));
    // The result is dropped, but a scripted answer is still consumed from the queue.
    answer(ButtonOk);
}

void FakeMessageBoxes::showError(const QString& text)
{
    log_.add(QStringLiteral("box Error: %1").arg(text));
    answer(ButtonOk);
}

std::optional<QString> FakeFileDialogs::answer(const char* kind, const FileDialogRequest& request)
{
    lastRequest_ = request;
    log_.add(QStringLiteral("%1 dialog %2").arg(QLatin1String(kind), request.title));
    if (loop_)
        loop_->run();
    if (answers_.isEmpty())
        return std::nullopt;
    const QString chosen = answers_.dequeue();
    // An empty queued name, as cancelNext queues, means the dialog was cancelled, just like an
    // empty queue.
    if (chosen.isEmpty())
        return std::nullopt;
    return chosen;
}

std::optional<QString> FakeFileDialogs::chooseFileToOpen(const FileDialogRequest& request)
{
    return answer("open", request);
}

std::optional<QString> FakeFileDialogs::chooseFileToSave(const FileDialogRequest& request)
{
    return answer("save", request);
}
