#pragma once

#include <QMetaObject>
#include <QObject>
#include <utility>

namespace platform {

namespace detail {

#if defined(__SANITIZE_THREAD__)
extern "C" void __tsan_acquire(void* address);
extern "C" void __tsan_release(void* address);
inline void sanitizerRelease(void* address)
{
    __tsan_release(address);
}
inline void sanitizerAcquire(void* address)
{
    __tsan_acquire(address);
}
#else
inline void sanitizerRelease(void*) { }
inline void sanitizerAcquire(void*) { }
#endif

// Qt hands a queued call over to the receiving thread through locks the thread sanitizer does
// not see, Qt not being built with it. The call says so itself: its move into Qt's slot object,
// the last thing the posting thread writes, releases; running or dropping it acquires.
template <typename Call> class HandedOverCall {
public:
    explicit HandedOverCall(Call call) : call_(std::move(call)) { }
    HandedOverCall(HandedOverCall&& other) : call_(std::move(other.call_))
    {
        sanitizerRelease(this);
    }
    HandedOverCall(const HandedOverCall&) = delete;
    HandedOverCall& operator=(const HandedOverCall&) = delete;
    HandedOverCall& operator=(HandedOverCall&&) = delete;
    ~HandedOverCall() { sanitizerAcquire(this); }

    void operator()()
    {
        sanitizerAcquire(this);
        call_();
    }

private:
    Call call_;
};

} // namespace detail

// QMetaObject::invokeMethod(context, call, type), for calls posted from another thread: what
// the poster wrote before posting is seen as written before the call runs.
template <typename Call>
void postCall(QObject* context, Call call, Qt::ConnectionType type = Qt::QueuedConnection)
{
    QMetaObject::invokeMethod(context, detail::HandedOverCall<Call>(std::move(call)), type);
}

} // namespace platform
