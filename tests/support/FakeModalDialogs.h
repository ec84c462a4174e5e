#pragma once

#include "EventLog.h"
#include "ModalLoop.h"
#include "platform/ui/ModalDialogs.h"

#include <QDialog>
#include <QQueue>
#include <functional>

// Modal windows that log "modal <objectName>" and run what the test does in the open window
// (nothing: the operator closes it with its close box), inside the loop when given one.
class FakeModalDialogs final : public platform::ModalDialogService {
public:
    explicit FakeModalDialogs(EventLog& log, ModalLoop* loop = nullptr) : log_(log), loop_(loop) { }

    void whileOpen(std::function<void(QDialog&)> action) { actions_.enqueue(std::move(action)); }

    int showModal(QDialog& dialog) override
    {
        log_.add(QStringLiteral("modal ") + dialog.objectName());
        dialog.setResult(QDialog::Rejected);
        const auto answer = [&, action = actions_.isEmpty() ? nullptr : actions_.dequeue()] {
            if (action)
                action(dialog);
        };
        if (loop_)
            loop_->run(answer);
        else
            answer();
        return dialog.result();
    }

private:
    EventLog& log_;
    ModalLoop* loop_;
    QQueue<std::function<void(QDialog&)>> actions_;
};
