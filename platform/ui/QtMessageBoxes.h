/*
 * Declares the QMessageBox-based message box service; each override shows a modal box and returns
 * once it closes.
 */
#pragma once

#include "platform/ui/MessageBoxes.h"

namespace platform {

class QtMessageBoxes final : public MessageBoxService {
public:
    DialogButton showTyped(MessageType type, DialogButtons buttons, const QString& text) override;
    void showPlain(const QString& text) override;
    DialogButton showCaptioned(const QString& text, const QString& caption, MessageType type,
        DialogButtons buttons) override;
    void showError(const QString& text) override;
};

} // namespace platform
