#pragma once

#include "platform/Installed.h"

#include <QString>

namespace platform {

enum class MessageType { Warning, Error, Information, Confirmation };

enum DialogButton { ButtonNone = 0, ButtonOk = 1, ButtonCancel = 2, ButtonYes = 4, ButtonNo = 8 };
using DialogButtons = int; // a set of DialogButton values

// Modal message boxes. Every box but a captioned one is captioned with the application's title.
class MessageBoxService {
public:
    virtual ~MessageBoxService() = default;
    // Returns the button chosen; closing the box without a button answers Cancel (or No).
    virtual DialogButton showTyped(MessageType type, DialogButtons buttons, const QString& text)
        = 0;
    virtual void showPlain(const QString& text) = 0;
    virtual DialogButton showCaptioned(
        const QString& text, const QString& caption, MessageType type, DialogButtons buttons)
        = 0;
    // The standard error box: the text, the error icon and one OK button.
    virtual void showError(const QString& text) = 0;
};

using MessageBoxes = Installed<MessageBoxService>;

DialogButton showTypedMessageBox(MessageType type, DialogButtons buttons, const QString& text);
void showPlainMessageBox(const QString& text);
DialogButton showCaptionedMessageBox(
    const QString& text, const QString& caption, MessageType type, DialogButtons buttons);
void showStandardErrorBox(const QString& text);

// The answer a box gives when it is closed without choosing a button.
DialogButton dismissAnswer(DialogButtons buttons);

} // namespace platform
