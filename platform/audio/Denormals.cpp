/*
 * Sets the calling thread's floating-point control to flush denormals to zero on SSE and AArch64
 * builds; on other targets nothing changes.
 */
#include "platform/audio/Denormals.h"

#if defined(__SSE__)
#include <pmmintrin.h>
#include <xmmintrin.h>
#endif

namespace platform {

namespace {

void setFlushToZero()
{
#if defined(__SSE__)
    _MM_SET_FLUSH_ZERO_MODE(_MM_FLUSH_ZERO_ON);
    _MM_SET_DENORMALS_ZERO_MODE(_MM_DENORMALS_ZERO_ON);
#elif defined(__aarch64__)
    constexpr unsigned long flushToZeroBit = 1UL << 24;
    __builtin_aarch64_set_fpcr(__builtin_aarch64_get_fpcr() | flushToZeroBit);
#endif
}

} // namespace

void flushDenormalsOnThisThread()
{
    // Initialised only on a thread's first call, so later calls skip setFlushToZero.
    thread_local const bool flushed = (setFlushToZero(), true);
    (void)flushed;
}

} // namespace platform
