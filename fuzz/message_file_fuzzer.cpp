// Any bytes as a message file under each name a message has: opened and decoded to the end.
// The decoder either refuses the file with an error or hands out whole frames of one or two
// channels until its end, within bounded time and memory; it never crashes.

#include "FuzzFiles.h"

#include "platform/audio/AudioFileDecoder.h"
#include "platform/ui/Error.h"

#include <array>
#include <cstddef>
#include <cstdint>

namespace {

// More than any input of the fuzzer's size can hold at a message's lowest rate.
constexpr qint64 mostFrames = qint64(platform::AudioFileDecoder::sampleRate) * 600;
constexpr qint64 blockFrames = 4410;

void decodeToEnd(platform::AudioFileDecoder& decoder)
{
    const int channels = decoder.channels();
    if (channels != 1 && channels != 2)
        FuzzFiles::fail("a decoder gave neither one nor two channels");
    qint64 frames = 0;
    for (;;) {
        const std::vector<qint16> block = decoder.decode(blockFrames);
        if (block.size() % std::size_t(channels) != 0
            || block.size() > std::size_t(blockFrames * channels))
            FuzzFiles::fail("a block was not whole frames within the asked number");
        frames += qint64(block.size()) / channels;
        if (decoder.framesDecoded() != frames)
            FuzzFiles::fail("the decoded frames were miscounted");
        if (qint64(block.size()) < blockFrames * channels)
            break;
        if (frames > mostFrames)
            FuzzFiles::fail("a file decoded to more audio than it can hold");
    }
    if (!decoder.atEnd())
        FuzzFiles::fail("a short block came before the end");
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    static const std::array<QString, 3> names {QStringLiteral("message.mp3"),
        QStringLiteral("message.wav"), QStringLiteral("message.wma")};
    const QByteArray bytes(reinterpret_cast<const char*>(data), qsizetype(size));
    for (const QString& name : names) {
        try {
            platform::AudioFileDecoder decoder(FuzzFiles::write(name, bytes));
            decodeToEnd(decoder);
        } catch (const platform::Error&) {
            // Refused, with a text for the operator.
        }
    }
    return 0;
}
