// Time from opening a 10-minute MP3 to its first decoded block (target: at most 50 ms).
#include "BenchMedia.h"
#include "platform/audio/AudioFileDecoder.h"

#include <benchmark/benchmark.h>

namespace {

void openToFirstBlock(benchmark::State& state)
{
    const QString& file = tenMinuteMp3();
    for (auto _ : state) {
        platform::AudioFileDecoder decoder(file);
        benchmark::DoNotOptimize(decoder.decode(2048));
    }
}
BENCHMARK(openToFirstBlock)->Unit(benchmark::kMillisecond);

} // namespace

BENCHMARK_MAIN();
