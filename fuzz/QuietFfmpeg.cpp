// Linked into the targets that decode: FFmpeg's complaints about millions of broken files would
// bury the fuzzer's own report.

extern "C" {
#include <libavutil/log.h>
}

#include <cstdarg>

namespace {

void dropMessage(void*, int, const char*, va_list) { }

const bool quiet = (av_log_set_callback(&dropMessage), true);

} // namespace
