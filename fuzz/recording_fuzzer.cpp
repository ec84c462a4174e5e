// Recordings of any samples, appended and committed in any pieces, read back by the message
// decoder. The file is left as a crash would leave it after its last commit: it must decode to
// exactly the frames committed, sample for sample, as stereo at the recording's rate. Before
// the first commit the header counts no data, which FFmpeg reads as data up to the end of the
// file: every frame appended then, or an error when there is none.
//
// Input: pieces of one byte of command and the samples after it. The command's low bits give
// the number of frames to append, its top bit a commit after them.

#include "FuzzFiles.h"

#include "platform/audio/AudioFileDecoder.h"
#include "platform/audio/WavFile.h"
#include "platform/ui/Error.h"

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <vector>

namespace {

using platform::Sample;

// Records the input into the file; returns the samples it must decode to.
std::vector<Sample> record(const std::uint8_t* data, std::size_t size, const QString& path)
{
    platform::WavFile file(path);
    std::vector<Sample> appended;
    std::size_t committed = 0;
    std::size_t at = 0;
    while (at < size) {
        const std::uint8_t command = data[at++];
        const std::size_t wanted = std::size_t(command & 0x7F) * platform::deviceChannels;
        const std::size_t count = std::min(wanted, (size - at) / sizeof(Sample));
        // Whole frames only, as the writer's queue hands them over.
        std::vector<Sample> samples(count / platform::deviceChannels * platform::deviceChannels);
        if (!samples.empty())
            std::memcpy(samples.data(), data + at, samples.size() * sizeof(Sample));
        at += count * sizeof(Sample);
        file.append(samples);
        appended.insert(appended.end(), samples.begin(), samples.end());
        if (command & 0x80) {
            file.commit();
            committed = appended.size();
        }
    }
    // With no size in the header the data runs to the end of the file, as in a stream.
    if (committed > 0)
        appended.resize(committed);
    return appended;
}

std::vector<Sample> decodeAll(const QString& path)
{
    platform::AudioFileDecoder decoder(path);
    if (decoder.channels() != platform::deviceChannels)
        FuzzFiles::fail("a recording did not decode as stereo");
    std::vector<Sample> samples;
    while (!decoder.atEnd()) {
        const std::vector<Sample> block = decoder.decode(4096);
        samples.insert(samples.end(), block.begin(), block.end());
    }
    return samples;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    const QString path = FuzzFiles::path(QStringLiteral("recording.wav"));
    std::vector<Sample> expected;
    try {
        expected = record(data, size, path);
    } catch (const platform::Error&) {
        FuzzFiles::fail("a recording could not be written");
    }
    try {
        if (decodeAll(path) != expected)
            FuzzFiles::fail("a recording did not decode to the frames committed");
    } catch (const platform::Error& error) {
        if (!expected.empty())
            FuzzFiles::fail("a recording with frames was refused: " + error.text());
    }
    return 0;
}
