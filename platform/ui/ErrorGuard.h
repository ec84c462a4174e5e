#pragma once

#include <QObject>
#include <utility>

namespace platform {

// Shows the exception being handled in the standard error box. Never throws.
void reportCurrentException() noexcept;

// Runs an event handler; a failure is shown in the standard error box and the rest of the
// handler is skipped. No exception leaves it, so none crosses the Qt event loop.
template <class Handler> void guarded(Handler&& handler) noexcept
{
    try {
        std::forward<Handler>(handler)();
    } catch (...) {
        reportCurrentException();
    }
}

// Connects a signal to a handler that runs inside the guard.
template <class Sender, class Signal, class Handler>
QMetaObject::Connection connectGuarded(
    Sender* sender, Signal signal, const QObject* context, Handler handler)
{
    return QObject::connect(sender, signal, context, [handler](auto&&... args) {
        guarded([&] { handler(std::forward<decltype(args)>(args)...); });
    });
}

} // namespace platform
