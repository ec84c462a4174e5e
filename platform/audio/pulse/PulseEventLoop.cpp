/*
 * Implements libpulse's main-loop interface on one thread around ppoll. Each round of run() polls
 * the live io events behind the eventfd, with a timeout taken from the deferred and time events,
 * and releases the lock only for ppoll. It then drains the wake-up, dispatches io, time and
 * deferred events, and destroys those freed. The Api functions add, change or free events in the
 * three vectors and call changed(). A freed event is only marked dead, so no dispatch loop or
 * pollfd entry points at freed memory before the round ends.
 */
#include "platform/audio/pulse/PulseEventLoop.h"

#include <QtGlobal>
#include <algorithm>
#include <cerrno>
#include <chrono>
#include <cstring>
#include <optional>
#include <pthread.h>
#include <sys/eventfd.h>
#include <unistd.h>

using Clock = std::chrono::steady_clock;

// libpulse leaves its event types to the loop that implements them.
struct pa_io_event {
    // Each event keeps its loop, since libpulse's enable, restart and free calls pass only the
    // event.
    platform::PulseEventLoop* loop;
    int fd;
    pa_io_event_flags_t flags;
    pa_io_event_cb_t callback;
    void* userdata;
    pa_io_event_destroy_cb_t destroy = nullptr;
    // Set by a free; the event stays in its vector until removeDead, so pointers to it stay valid.
    bool dead = false;
};

struct pa_time_event {
    platform::PulseEventLoop* loop;
    bool enabled;
    timeval due; // as given: handed back to the callback
    Clock::time_point deadline;
    pa_time_event_cb_t callback;
    void* userdata;
    pa_time_event_destroy_cb_t destroy = nullptr;
    bool dead = false;
};

struct pa_defer_event {
    platform::PulseEventLoop* loop;
    bool enabled;
    pa_defer_event_cb_t callback;
    void* userdata;
    pa_defer_event_destroy_cb_t destroy = nullptr;
    bool dead = false;
};

namespace platform {

namespace {

short pollEvents(pa_io_event_flags_t flags)
{
    return short((flags & PA_IO_EVENT_INPUT ? POLLIN : 0)
        | (flags & PA_IO_EVENT_OUTPUT ? POLLOUT : 0) | (flags & PA_IO_EVENT_HANGUP ? POLLHUP : 0)
        | (flags & PA_IO_EVENT_ERROR ? POLLERR : 0));
}

// POLLNVAL, an fd that is not open, has no libpulse flag and is reported as an error.
pa_io_event_flags_t ioFlags(short revents)
{
    return pa_io_event_flags_t((revents & POLLIN ? PA_IO_EVENT_INPUT : 0)
        | (revents & POLLOUT ? PA_IO_EVENT_OUTPUT : 0)
        | (revents & POLLHUP ? PA_IO_EVENT_HANGUP : 0)
        | (revents & (POLLERR | POLLNVAL) ? PA_IO_EVENT_ERROR : 0));
}

// libpulse gives a time on the system clock to a loop that is not its own. Taken over to the
// monotonic clock at once, so that a later change of the system time moves no deadline.
Clock::time_point onMonotonicClock(const timeval& due)
{
    using namespace std::chrono;
    // A due 3 s ahead of the system time gives a deadline 3 s ahead on the steady clock; a due
    // already past gives a deadline in the past, which fires at the next dispatch.
    const auto dueSinceEpoch = seconds(due.tv_sec) + microseconds(due.tv_usec);
    const auto ahead = dueSinceEpoch - system_clock::now().time_since_epoch();
    return Clock::now() + duration_cast<Clock::duration>(ahead);
}

template <typename Event> void markDead(Event* event, bool& someDead)
{
    event->dead = true;
    someDead = true;
}

// Takes the dead events out first: a destroy callback may create or free others.
template <typename Event>
void destroyDead(pa_mainloop_api* api, std::vector<std::unique_ptr<Event>>& events)
{
    // std::partition moves the live events to the front without keeping their order.
    const auto firstDead
        = std::partition(events.begin(), events.end(), [](const auto& e) { return !e->dead; });
    std::vector<std::unique_ptr<Event>> dead(
        std::make_move_iterator(firstDead), std::make_move_iterator(events.end()));
    events.erase(firstDead, events.end());
    // The events are deleted only when `dead` goes out of scope, after every destroy callback has
    // run.
    for (const auto& event : dead)
        if (event->destroy)
            event->destroy(api, event.get(), event->userdata);
}

} // namespace

// The functions libpulse calls, always with the loop's lock held.
struct PulseEventLoop::Api {
    static PulseEventLoop* loopOf(pa_mainloop_api* api)
    {
        return static_cast<PulseEventLoop*>(api->userdata);
    }

    static pa_io_event* ioNew(pa_mainloop_api* api, int fd, pa_io_event_flags_t flags,
        pa_io_event_cb_t callback, void* userdata)
    {
        PulseEventLoop* loop = loopOf(api);
        loop->io_.push_back(std::make_unique<pa_io_event>(pa_io_event {
            .loop = loop, .fd = fd, .flags = flags, .callback = callback, .userdata = userdata}));
        loop->changed();
        return loop->io_.back().get();
    }
    static void ioEnable(pa_io_event* event, pa_io_event_flags_t flags)
    {
        event->flags = flags;
        event->loop->changed();
    }

    static pa_time_event* timeNew(
        pa_mainloop_api* api, const timeval* due, pa_time_event_cb_t callback, void* userdata)
    {
        PulseEventLoop* loop = loopOf(api);
        loop->timers_.push_back(std::make_unique<pa_time_event>(pa_time_event {.loop = loop,
            .enabled = false,
            .due = {},
            .deadline = {},
            .callback = callback,
            .userdata = userdata}));
        pa_time_event* event = loop->timers_.back().get();
        timeRestart(event, due);
        return event;
    }
    static void timeRestart(pa_time_event* event, const timeval* due)
    {
        event->enabled = due != nullptr;
        if (due) {
            event->due = *due;
            event->deadline = onMonotonicClock(*due);
        }
        event->loop->changed();
    }

    static pa_defer_event* deferNew(
        pa_mainloop_api* api, pa_defer_event_cb_t callback, void* userdata)
    {
        PulseEventLoop* loop = loopOf(api);
        loop->deferred_.push_back(std::make_unique<pa_defer_event>(pa_defer_event {
            .loop = loop, .enabled = true, .callback = callback, .userdata = userdata}));
        loop->changed();
        return loop->deferred_.back().get();
    }
    static void deferEnable(pa_defer_event* event, int enabled)
    {
        event->enabled = enabled != 0;
        event->loop->changed();
    }

    template <typename Event> static void free(Event* event)
    {
        // Only marked: libpulse may free an event from within a callback while a dispatch loop
        // still holds it.
        markDead(event, event->loop->someDead_);
        event->loop->changed();
    }
    template <typename Event, typename DestroyCallback>
    static void setDestroy(Event* event, DestroyCallback destroy)
    {
        event->destroy = destroy;
    }

    // The loop ends with its owner, not at a client's request.
    static void quit(pa_mainloop_api*, int) { }
};

// api_.userdata points back at the loop so each Api function finds it; the eventfd is
// non-blocking, so draining it never hangs the thread.
PulseEventLoop::PulseEventLoop()
    : api_ {.userdata = this,
        .io_new = &Api::ioNew,
        .io_enable = &Api::ioEnable,
        .io_free = &Api::free<pa_io_event>,
        .io_set_destroy = &Api::setDestroy<pa_io_event, pa_io_event_destroy_cb_t>,
        .time_new = &Api::timeNew,
        .time_restart = &Api::timeRestart,
        .time_free = &Api::free<pa_time_event>,
        .time_set_destroy = &Api::setDestroy<pa_time_event, pa_time_event_destroy_cb_t>,
        .defer_new = &Api::deferNew,
        .defer_enable = &Api::deferEnable,
        .defer_free = &Api::free<pa_defer_event>,
        .defer_set_destroy = &Api::setDestroy<pa_defer_event, pa_defer_event_destroy_cb_t>,
        .quit = &Api::quit},
      wakeUp_(eventfd(0, EFD_NONBLOCK | EFD_CLOEXEC))
{
    if (wakeUp_ < 0)
        qFatal("cannot start the sound server's event thread");
    thread_ = std::thread([this] { run(); });
}

PulseEventLoop::~PulseEventLoop()
{
    {
        const std::lock_guard lock(mutex_);
        // Set under the lock so the thread sees it when it takes the lock back after its wait;
        // changed() ends that wait.
        stopping_ = true;
        changed();
    }
    // Joined only after the lock's scope ends, because the thread must take the lock again to
    // leave its wait.
    thread_.join();
    for (const auto& event : io_)
        markDead(event.get(), someDead_);
    for (const auto& event : timers_)
        markDead(event.get(), someDead_);
    for (const auto& event : deferred_)
        markDead(event.get(), someDead_);
    removeDead();
    close(wakeUp_);
}

void PulseEventLoop::run()
{
    pthread_setname_np(pthread_self(), "pulse-events");
    const std::lock_guard lock(mutex_);
    while (!stopping_) {
        collectPolled();
        // Left at zero for when a deferred call makes the wait return at once.
        timespec storage {};
        waitUnlocked(timeout(storage));
        // Drained before dispatch so that a change from another thread during the callbacks writes
        // a new wake-up.
        drainWakeUp();
        dispatchIo();
        dispatchTimers();
        dispatchDeferred();
        // Last, so no dispatch in this round runs into a destroyed event.
        removeDead();
    }
}

void PulseEventLoop::collectPolled()
{
    polled_.clear();
    polledIo_.clear();
    // The wake-up takes entry 0, so polledIo_[i] matches polled_[i + 1].
    polled_.push_back({.fd = wakeUp_, .events = POLLIN, .revents = 0});
    for (const auto& event : io_) {
        if (event->dead)
            continue;
        polled_.push_back({.fd = event->fd, .events = pollEvents(event->flags), .revents = 0});
        polledIo_.push_back(event.get());
    }
}

const timespec* PulseEventLoop::timeout(timespec& storage) const
{
    if (std::ranges::any_of(deferred_, [](const auto& e) { return e->enabled && !e->dead; }))
        return &storage; // zero
    std::optional<Clock::time_point> next;
    for (const auto& event : timers_)
        if (event->enabled && !event->dead && (!next || event->deadline < *next))
            next = event->deadline;
    if (!next)
        return nullptr;
    // A deadline already past waits zero; 1.5 s left gives tv_sec 1 and tv_nsec 500000000.
    const auto left = std::max(Clock::duration::zero(), *next - Clock::now());
    const auto nanoseconds = std::chrono::duration_cast<std::chrono::nanoseconds>(left).count();
    storage = {.tv_sec = time_t(nanoseconds / 1'000'000'000),
        .tv_nsec = long(nanoseconds % 1'000'000'000)};
    return &storage;
}

void PulseEventLoop::waitUnlocked(const timespec* limit)
{
    // The run loop holds one level, so this releases the mutex fully and other threads can call
    // into libpulse during the wait.
    mutex_.unlock();
    if (ppoll(polled_.data(), polled_.size(), limit, nullptr) < 0 && errno != EINTR)
        qFatal("the sound server's event thread cannot wait: %s", strerror(errno));
    mutex_.lock();
}

void PulseEventLoop::drainWakeUp()
{
    if (!(polled_.front().revents & POLLIN))
        return;
    eventfd_t count = 0;
    // Reading resets the counter however many writes came; clearing the flag lets the next change
    // write again.
    eventfd_read(wakeUp_, &count);
    wakeUpPending_ = false;
}

void PulseEventLoop::dispatchIo()
{
    // Indexed over polledIo_, which callbacks do not change; an event freed by an earlier callback
    // is skipped by its dead mark.
    for (std::size_t i = 0; i < polledIo_.size(); ++i) {
        pa_io_event* event = polledIo_[i];
        // Masked by the current flags, so readiness a callback of this round stopped asking for is
        // not delivered; poll reports error, hang-up and invalid fds whether asked or not.
        const short revents
            = polled_[i + 1].revents & (pollEvents(event->flags) | POLLERR | POLLHUP | POLLNVAL);
        if (!event->dead && revents)
            event->callback(&api_, event, event->fd, ioFlags(revents), event->userdata);
    }
}

void PulseEventLoop::dispatchTimers()
{
    const Clock::time_point now = Clock::now();
    // Indexed because a callback may add a timer and move the vector; the size is read again, so a
    // new timer already due fires this round.
    for (std::size_t i = 0; i < timers_.size(); ++i) {
        pa_time_event* event = timers_[i].get();
        if (event->dead || !event->enabled || event->deadline > now)
            continue;
        // Disabled before its callback, so it fires once unless the callback restarts it.
        event->enabled = false;
        event->callback(&api_, event, &event->due, event->userdata);
    }
}

void PulseEventLoop::dispatchDeferred()
{
    for (std::size_t i = 0; i < deferred_.size(); ++i) {
        pa_defer_event* event = deferred_[i].get();
        if (!event->dead && event->enabled)
            event->callback(&api_, event, event->userdata);
    }
}

void PulseEventLoop::removeDead()
{
    if (!someDead_)
        return;
    // Cleared before the destroy callbacks, so an event one of them frees is destroyed later in
    // this call or in the next round.
    someDead_ = false;
    destroyDead(&api_, io_);
    destroyDead(&api_, timers_);
    destroyDead(&api_, deferred_);
}

void PulseEventLoop::changed()
{
    // On the event thread, collectPolled sees the change before the next wait; a pending wake-up
    // already ends the wait, so many changes cost one eventfd write.
    if (std::this_thread::get_id() == thread_.get_id() || wakeUpPending_)
        return;
    wakeUpPending_ = true;
    eventfd_write(wakeUp_, 1);
}

} // namespace platform
