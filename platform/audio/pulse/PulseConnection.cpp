#include "platform/audio/pulse/PulseConnection.h"

#include "platform/ui/Error.h"

namespace platform {

PulseConnection::PulseConnection() : loop_(pa_threaded_mainloop_new())
{
    if (!loop_ || pa_threaded_mainloop_start(loop_) < 0)
        qFatal("cannot start the sound server's event thread");
}

PulseConnection::~PulseConnection()
{
    {
        Lock lock(*this);
        dropContext();
    }
    pa_threaded_mainloop_stop(loop_);
    pa_threaded_mainloop_free(loop_);
}

pa_context* PulseConnection::context()
{
    if (!context_ || pa_context_get_state(context_) != PA_CONTEXT_READY)
        connect();
    return context_;
}

void PulseConnection::connect()
{
    dropContext();
    context_ = pa_context_new(pa_threaded_mainloop_get_api(loop_), "Vexolan");
    pa_context_set_state_callback(
        context_, [](pa_context*, void* self) { static_cast<PulseConnection*>(self)->signal(); },
        this);
    bool good = pa_context_connect(context_, nullptr, PA_CONTEXT_NOAUTOSPAWN, nullptr) >= 0;
    while (good && pa_context_get_state(context_) != PA_CONTEXT_READY) {
        good = PA_CONTEXT_IS_GOOD(pa_context_get_state(context_));
        if (good)
            wait();
    }
    if (!good) {
        const QString reason = lastError();
        dropContext();
        throw Error(QStringLiteral("The sound server cannot be reached: %1").arg(reason));
    }
}

void PulseConnection::dropContext()
{
    if (!context_)
        return;
    pa_context_set_state_callback(context_, nullptr, nullptr);
    pa_context_disconnect(context_);
    pa_context_unref(context_);
    context_ = nullptr;
}

void PulseConnection::finish(pa_operation* operation)
{
    if (!operation)
        return;
    while (pa_operation_get_state(operation) == PA_OPERATION_RUNNING)
        wait();
    pa_operation_unref(operation);
}

QString PulseConnection::lastError() const
{
    return QString::fromUtf8(
        pa_strerror(context_ ? pa_context_errno(context_) : PA_ERR_CONNECTIONREFUSED));
}

} // namespace platform
