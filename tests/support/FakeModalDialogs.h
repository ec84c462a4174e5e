#pragma once

#include "EventLog.h"
#include "platform/ui/ModalDialogs.h"

#include <QDialog>
#include <QQueue>
#include <functional>

// Modal windows that log "modal <objectName>", show the window (its show handlers run) and run
// what the test does in it; a window still open then is closed as with its close box.
class FakeModalDialogs final : public platform::ModalDialogService {
public:
    explicit FakeModalDialogs(EventLog& log) : log_(log) { }

    void whileOpen(std::function<void(QDialog&)> action) { actions_.enqueue(std::move(action)); }

    int showModal(QDialog& dialog) override
    {
        log_.add(QStringLiteral("modal ") + dialog.objectName());
        dialog.setResult(QDialog::Rejected);
        dialog.show();
        if (!actions_.isEmpty())
            actions_.dequeue()(dialog);
        if (dialog.isVisible())
            dialog.reject();
        return dialog.result();
    }

private:
    EventLog& log_;
    QQueue<std::function<void(QDialog&)>> actions_;
};
