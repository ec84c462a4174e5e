#pragma once

#include "platform/Installed.h"

class QDialog;

namespace platform {

// Shows the program's own windows modally; a test answers in their place.
class ModalDialogService {
public:
    virtual ~ModalDialogService() = default;
    // Returns when the window has closed, with its result.
    virtual int showModal(QDialog& dialog) = 0;
};

using ModalDialogs = Installed<ModalDialogService>;

class QtModalDialogs final : public ModalDialogService {
public:
    int showModal(QDialog& dialog) override;
};

// Shows one of the program's windows modally through the installed service.
int showModal(QDialog& dialog);

} // namespace platform
