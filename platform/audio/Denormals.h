#pragma once

namespace platform {

// Makes the calling thread treat denormal floating-point values as zero. A filter's memory that
// decays through silence would otherwise sit in denormals, each operation on which costs many
// times a normal one. Cheap after the first call on a thread.
void flushDenormalsOnThisThread();

} // namespace platform
