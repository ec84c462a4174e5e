/*
 * Connects to the sound server on demand and waits for its answers within the patience, with the
 * loop's lock held. Every wait goes through waitUntil: the caller sleeps on the loop's condition
 * while the context's state callback or a one-shot Alarm timer calls signal() from the event
 * thread, and each wake-up checks the condition, then the alarm. connect() and finish() build on
 * it, throwing Error or cancelling the operation when the patience runs out.
 */
#include "platform/audio/pulse/PulseConnection.h"

#include "platform/audio/pulse/PulseStream.h"
#include "platform/ui/Error.h"

namespace platform {

QString notAnswering()
{
    return QStringLiteral("the sound server does not answer");
}

// A time event on the event thread that wakes the waiting caller once the patience is over, on
// the monotonic clock so that a change of the system time moves no deadline. Created and freed
// with the lock held, so it never fires into a freed alarm. Needs the context.
class PulseConnection::Alarm {
public:
    explicit Alarm(PulseConnection& connection)
        : connection_(connection),
          api_(connection.loop_.api())
    {
        // pa_usec_t counts microseconds: a patience of 2000 ms adds 2,000,000 to the current time.
        const auto patience
            = std::chrono::duration_cast<std::chrono::microseconds>(connection.patience_);
        event_ = pa_context_rttime_new(connection.context_,
            pa_rtclock_now() + static_cast<pa_usec_t>(patience.count()), &Alarm::ring, this);
    }
    ~Alarm()
    {
        // When the timer could not be created, no alarm rings and the wait ends only when its
        // condition holds.
        if (event_)
            api_->time_free(event_);
    }
    Alarm(const Alarm&) = delete;
    Alarm& operator=(const Alarm&) = delete;

    bool rang() const { return rang_; }

private:
    static void ring(pa_mainloop_api*, pa_time_event*, const timeval*, void* self)
    {
        auto* alarm = static_cast<Alarm*>(self);
        // Set before the signal, so the woken waiter sees it on its next check.
        alarm->rang_ = true;
        alarm->connection_.signal();
    }

    PulseConnection& connection_;
    pa_mainloop_api* api_;
    pa_time_event* event_;
    bool rang_ = false;
};

PulseConnection::PulseConnection() = default;

PulseConnection::~PulseConnection()
{
    Lock lock(*this);
    dropContext();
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
    context_ = pa_context_new(loop_.api(), "Vexolan");
    pa_context_set_state_callback(
        context_, [](pa_context*, void* self) { static_cast<PulseConnection*>(self)->signal(); },
        this);
    const auto settled = [this] {
        const pa_context_state_t state = pa_context_get_state(context_);
        // Connecting and authorizing keep the wait going; ready, failed or terminated ends it.
        return state == PA_CONTEXT_READY || !PA_CONTEXT_IS_GOOD(state);
    };
    const bool started
        = pa_context_connect(context_, nullptr, PA_CONTEXT_NOAUTOSPAWN, nullptr) >= 0;
    const bool answered = started && waitUntil(settled);
    if (answered && pa_context_get_state(context_) == PA_CONTEXT_READY)
        return;
    // Read before dropContext, since lastError needs the context for its error number.
    const QString reason = started && !answered ? notAnswering() : lastError();
    dropContext();
    throw Error(QStringLiteral("The sound server cannot be reached: %1").arg(reason));
}

bool PulseConnection::waitUntil(const std::function<bool()>& settled)
{
    const Alarm alarm(*this);
    while (!settled()) {
        if (alarm.rang())
            return false;
        loop_.wait();
    }
    return true;
}

void PulseConnection::dropContext()
{
    if (!context_)
        return;
    // Unset first, so no state change of the dropped context calls back into this connection.
    pa_context_set_state_callback(context_, nullptr, nullptr);
    pa_context_disconnect(context_);
    pa_context_unref(context_);
    context_ = nullptr;
}

bool PulseConnection::finish(pa_operation* operation)
{
    // A null operation, which libpulse returns when a request fails, counts as ended.
    if (!operation)
        return true;
    const bool ended = waitUntil(
        [operation] { return pa_operation_get_state(operation) != PA_OPERATION_RUNNING; });
    if (!ended)
        pa_operation_cancel(operation); // its callback must not run into a caller that has gone
    pa_operation_unref(operation);
    return ended;
}

void PulseConnection::handOnToOutputs()
{
    for (PulseStream* output : outputs_)
        output->handOn();
}

QString PulseConnection::lastError() const
{
    // Without a context there is no error number to read, so the text for a refused connection is
    // given.
    return QString::fromUtf8(
        pa_strerror(context_ ? pa_context_errno(context_) : PA_ERR_CONNECTIONREFUSED));
}

} // namespace platform
