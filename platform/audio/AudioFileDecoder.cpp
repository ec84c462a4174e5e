#include "platform/audio/AudioFileDecoder.h"

#include "platform/ui/Error.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <algorithm>

extern "C" {
#include <libavcodec/avcodec.h>
#include <libavformat/avformat.h>
#include <libavutil/channel_layout.h>
#include <libswresample/swresample.h>
}

namespace platform {
namespace {

struct FormatCloser {
    void operator()(AVFormatContext* c) const { avformat_close_input(&c); }
};
struct CodecFreer {
    void operator()(AVCodecContext* c) const { avcodec_free_context(&c); }
};
struct ResamplerFreer {
    void operator()(SwrContext* c) const { swr_free(&c); }
};
struct PacketFreer {
    void operator()(AVPacket* p) const { av_packet_free(&p); }
};
struct FrameFreer {
    void operator()(AVFrame* f) const { av_frame_free(&f); }
};

// Failures reach the operator as errors; warnings about odd files need not fill the terminal.
void quietLibraries()
{
    static const bool once = (av_log_set_level(AV_LOG_ERROR), true);
    Q_UNUSED(once);
}

QString reason(int code)
{
    char text[AV_ERROR_MAX_STRING_SIZE] = {};
    av_strerror(code, text, sizeof text);
    return QString::fromLocal8Bit(text);
}

[[noreturn]] void fail(const QString& what, const QString& fileName, const QString& why)
{
    throw Error(
        QStringLiteral("%1 \"%2\": %3.").arg(what, QDir::toNativeSeparators(fileName), why));
}

// A channel layout that frees what it holds.
struct Layout {
    Layout() = default;
    Layout(const Layout&) = delete;
    Layout& operator=(const Layout&) = delete;
    ~Layout() { av_channel_layout_uninit(&value); }

    AVChannelLayout value {};
};

// A file may name only its channel count; the usual layout for that count is meant.
void assignLayout(Layout& layout, const AVChannelLayout& given)
{
    av_channel_layout_uninit(&layout.value);
    if (given.order == AV_CHANNEL_ORDER_UNSPEC)
        av_channel_layout_default(&layout.value, given.nb_channels);
    else
        av_channel_layout_copy(&layout.value, &given);
}

} // namespace

// One open file: demuxer, decoder and resampler, and the converted samples not yet handed out.
class AudioFileDecoder::Stream {
public:
    explicit Stream(const QString& fileName)
    {
        quietLibraries();
        openContainer(fileName);
        openDecoder(fileName);
        if (receiveFrame())
            convertFrame();
        if (decoderDone_ || !resampler_)
            fail(QStringLiteral("Cannot decode the audio file"), fileName,
                lastFailure_ ? reason(lastFailure_) : QStringLiteral("it holds no audio"));
    }

    int channels() const { return channels_; }

    qint64 estimatedDurationMs() const
    {
        if (format_->duration > 0)
            return av_rescale(format_->duration, 1000, AV_TIME_BASE);
        const AVStream* stream = format_->streams[streamIndex_];
        if (stream->duration > 0)
            return av_rescale_q(stream->duration, stream->time_base, AVRational {1, 1000});
        return 0;
    }

    // Appends up to maxFrames frames to out; fewer only at the end of the stream.
    void take(qint64 maxFrames, std::vector<qint16>& out)
    {
        const auto wanted = static_cast<std::size_t>(maxFrames * channels_);
        while (out.size() < wanted && refillIfEmpty()) {
            const std::size_t count = std::min(wanted - out.size(), pending_.size() - taken_);
            out.insert(out.end(), pending_.begin() + taken_, pending_.begin() + taken_ + count);
            taken_ += count;
        }
    }

    bool atEnd() { return !refillIfEmpty(); }

private:
    void openContainer(const QString& fileName)
    {
        AVFormatContext* format = nullptr;
        // Always a local file: a name with a colon is not taken for a protocol.
        const QByteArray path = "file:" + QFile::encodeName(QFileInfo(fileName).absoluteFilePath());
        if (int rc = avformat_open_input(&format, path.constData(), nullptr, nullptr); rc < 0)
            fail(QStringLiteral("Cannot open the audio file"), fileName, reason(rc));
        format_.reset(format);
        if (int rc = avformat_find_stream_info(format, nullptr); rc < 0)
            fail(QStringLiteral("Cannot read the audio file"), fileName, reason(rc));
        streamIndex_ = av_find_best_stream(format, AVMEDIA_TYPE_AUDIO, -1, -1, nullptr, 0);
        if (streamIndex_ < 0)
            fail(QStringLiteral("No audio in the file"), fileName, reason(streamIndex_));
    }

    void openDecoder(const QString& fileName)
    {
        const AVCodecParameters* parameters = format_->streams[streamIndex_]->codecpar;
        const AVCodec* decoder = avcodec_find_decoder(parameters->codec_id);
        if (!decoder)
            fail(QStringLiteral("No decoder for the audio file"), fileName,
                QString::fromLatin1(avcodec_get_name(parameters->codec_id)));
        codec_.reset(avcodec_alloc_context3(decoder));
        int rc = codec_ ? avcodec_parameters_to_context(codec_.get(), parameters) : AVERROR(ENOMEM);
        if (rc >= 0)
            rc = avcodec_open2(codec_.get(), decoder, nullptr);
        if (rc < 0)
            fail(QStringLiteral("Cannot decode the audio file"), fileName, reason(rc));
        channels_ = std::clamp(codec_->ch_layout.nb_channels, 1, 2);
        packet_.reset(av_packet_alloc());
        frame_.reset(av_frame_alloc());
        if (!packet_ || !frame_)
            throw std::bad_alloc();
        // Everything else in the file (cover art, video) is never read into memory.
        for (unsigned i = 0; i < format_->nb_streams; ++i)
            format_->streams[i]->discard
                = int(i) == streamIndex_ ? AVDISCARD_DEFAULT : AVDISCARD_ALL;
    }

    // True when samples are pending, decoding more as needed; false at the end of the stream.
    bool refillIfEmpty()
    {
        while (taken_ == pending_.size()) {
            if (!decoderDone_ && receiveFrame()) {
                convertFrame();
            } else if (!decoderDone_) {
                decoderDone_ = true;
                flushResampler();
            } else {
                return false;
            }
        }
        return true;
    }

    bool receiveFrame()
    {
        for (;;) {
            const int rc = avcodec_receive_frame(codec_.get(), frame_.get());
            if (rc == 0)
                return true;
            if (rc != AVERROR(EAGAIN))
                return false;
            sendNextPacket();
        }
    }

    // Feeds the decoder the next packet of our stream, or starts draining it at the end.
    void sendNextPacket()
    {
        for (;;) {
            if (av_read_frame(format_.get(), packet_.get()) < 0) {
                avcodec_send_packet(codec_.get(), nullptr);
                return;
            }
            const bool ours = packet_->stream_index == streamIndex_;
            const int rc
                = ours ? avcodec_send_packet(codec_.get(), packet_.get()) : AVERROR(EAGAIN);
            av_packet_unref(packet_.get());
            if (rc == 0)
                return;
            if (ours)
                lastFailure_ = rc; // a damaged packet: skip it
        }
    }

    void convertFrame()
    {
        if (!resamplerFits(*frame_) && !configureResampler(*frame_)) {
            decoderDone_ = true;
            return;
        }
        resample(const_cast<const uint8_t**>(frame_->extended_data), frame_->nb_samples);
    }

    void flushResampler()
    {
        if (resampler_)
            resample(nullptr, 0);
    }

    void resample(const uint8_t** input, int inputFrames)
    {
        const int capacity = swr_get_out_samples(resampler_.get(), inputFrames);
        pending_.resize(std::max(capacity, 0) * channels_);
        auto* output = reinterpret_cast<uint8_t*>(pending_.data());
        const int produced = swr_convert(resampler_.get(), &output, capacity, input, inputFrames);
        pending_.resize(std::max(produced, 0) * channels_);
        taken_ = 0;
    }

    bool resamplerFits(const AVFrame& frame) const
    {
        return resampler_ && frame.format == inputFormat_ && frame.sample_rate == inputRate_
            && av_channel_layout_compare(&frame.ch_layout, &inputLayout_.value) == 0;
    }

    // (Re)builds the resampler for the frame's format; the file may change it midway.
    bool configureResampler(const AVFrame& frame)
    {
        av_channel_layout_uninit(&inputLayout_.value);
        av_channel_layout_copy(&inputLayout_.value, &frame.ch_layout);
        inputFormat_ = frame.format;
        inputRate_ = frame.sample_rate;

        Layout in;
        assignLayout(in, frame.ch_layout);
        Layout out;
        av_channel_layout_default(&out.value, channels_);
        SwrContext* resampler = nullptr;
        int rc = swr_alloc_set_opts2(&resampler, &out.value, AV_SAMPLE_FMT_S16, sampleRate,
            &in.value, static_cast<AVSampleFormat>(frame.format), frame.sample_rate, 0, nullptr);
        resampler_.reset(resampler);
        if (rc >= 0)
            rc = swr_init(resampler);
        if (rc < 0)
            lastFailure_ = rc;
        return rc >= 0;
    }

    std::unique_ptr<AVFormatContext, FormatCloser> format_;
    std::unique_ptr<AVCodecContext, CodecFreer> codec_;
    std::unique_ptr<SwrContext, ResamplerFreer> resampler_;
    std::unique_ptr<AVPacket, PacketFreer> packet_;
    std::unique_ptr<AVFrame, FrameFreer> frame_;
    Layout inputLayout_;
    int inputFormat_ = -1;
    int inputRate_ = 0;
    int streamIndex_ = -1;
    int channels_ = 1;
    int lastFailure_ = 0;
    bool decoderDone_ = false;
    std::vector<qint16> pending_;
    std::size_t taken_ = 0;
};

AudioFileDecoder::AudioFileDecoder(const QString& fileName)
    : stream_(std::make_unique<Stream>(fileName))
{
}

AudioFileDecoder::~AudioFileDecoder() = default;

int AudioFileDecoder::channels() const
{
    return stream_->channels();
}

qint64 AudioFileDecoder::estimatedDurationMs() const
{
    return stream_->estimatedDurationMs();
}

std::vector<qint16> AudioFileDecoder::decode(qint64 maxFrames)
{
    std::vector<qint16> block;
    if (maxFrames <= 0)
        return block;
    block.reserve(static_cast<std::size_t>(maxFrames * channels()));
    stream_->take(maxFrames, block);
    framesDecoded_ += static_cast<qint64>(block.size()) / channels();
    return block;
}

bool AudioFileDecoder::atEnd()
{
    return stream_->atEnd();
}

qint64 AudioFileDecoder::framesToMs(qint64 frames)
{
    return (frames * 1000 + sampleRate - 1) / sampleRate;
}

} // namespace platform
