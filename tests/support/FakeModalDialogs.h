#pragma once

#include "EventLog.h"
#include "platform/ui/ModalDialogs.h"

#include <QDialog>
#include <QQueue>
#include <functional>

// Modal windows that log "modal <objectName>" and run what the test does in the open window
// (nothing: the operator closes it with its close box).
class FakeModalDialogs final : public platform::ModalDialogService {
public:
    explicit FakeModalDialogs(EventLog& log) : log_(log) { }

    void whileOpen(std::function<void(QDialog&)> action) { actions_.enqueue(std::move(action)); }

    int showModal(QDialog& dialog) override
    {
        log_.add(QStringLiteral("modal ") + dialog.objectName());
        dialog.setResult(QDialog::Rejected);
        if (!actions_.isEmpty())
            actions_.dequeue()(dialog);
        return dialog.result();
    }

private:
    EventLog& log_;
    QQueue<std::function<void(QDialog&)>> actions_;
};
