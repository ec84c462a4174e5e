/*
 * Free functions that pass each kind of box on to whichever MessageBoxService is installed, plus
 * the answer a box gives when it is dismissed.
 */
#include "platform/ui/MessageBoxes.h"

namespace platform {

DialogButton showTypedMessageBox(MessageType type, DialogButtons buttons, const QString& text)
{
    return MessageBoxes::get().showTyped(type, buttons, text);
}

void showPlainMessageBox(const QString& text)
{
    MessageBoxes::get().showPlain(text);
}

DialogButton showCaptionedMessageBox(
    const QString& text, const QString& caption, MessageType type, DialogButtons buttons)
{
    return MessageBoxes::get().showCaptioned(text, caption, type, buttons);
}

void showStandardErrorBox(const QString& text)
{
    MessageBoxes::get().showError(text);
}

DialogButton dismissAnswer(DialogButtons buttons)
{
    // Cancel wins over No, and No over Ok: Yes|No|Cancel gives Cancel, Yes|No gives No, and Yes
    // alone gives Ok.
    if (buttons & ButtonCancel)
        return ButtonCancel;
    if (buttons & ButtonNo)
        return ButtonNo;
    return ButtonOk;
}

} // namespace platform
