#pragma once

namespace platform {

// How many times the thread sanitizer stretches the same work; time budgets allow for it.
#if defined(__SANITIZE_THREAD__)
inline constexpr int sanitizerSlowdown = 10;
#else
inline constexpr int sanitizerSlowdown = 1;
#endif

} // namespace platform
