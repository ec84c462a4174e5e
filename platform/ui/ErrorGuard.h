#pragma once

#include <QObject>
#include <exception>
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

// Runs every step, even after one has failed; then raises the first failure, so that it is
// shown once and nothing it interrupted is left half done.
template <class... Steps> void runEveryStep(Steps&&... steps)
{
    std::exception_ptr failure;
    const auto run = [&failure](auto& step) {
        try {
            step();
        } catch (...) {
            if (!failure)
                failure = std::current_exception();
        }
    };
    (run(steps), ...);
    if (failure)
        std::rethrow_exception(failure);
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
