#include "platform/audio/AudioFileDecoder.h"

#include "platform/audio/AudioFileError.h"
#include "platform/audio/MessageFileInput.h"
#include "platform/audio/SanitizerSlowdown.h"

#include <QFile>
#include <algorithm>
#include <array>

extern "C" {
#include <libavcodec/avcodec.h>
#include <libavformat/avformat.h>
#include <libavutil/channel_layout.h>
#include <libavutil/mem.h>
#include <libavutil/samplefmt.h>
#include <libswresample/swresample.h>
}

namespace platform {
namespace {

// Any file opens or fails quickly and within little memory, however its header lies. A good
// file opens in a few milliseconds, but the first one in a process also pages the libraries in,
// which on a loaded machine took more than 80 ms of the thread's time.
constexpr MessageFileInput::Limits openingLimits {
    .bytes = 16 << 20, .cpuTime = std::chrono::milliseconds(250) * sanitizerSlowdown};
constexpr int probeBytes = 1 << 20;
// What a message can be; anything else is a broken or hostile header.
constexpr int lowestRate = 8000;
constexpr int highestRate = 192000;
constexpr int mostChannels = 8;
// The resampler is fed slices that give at most about this many frames, so that no frame,
// however long or slow, makes it allocate more than a block's worth.
constexpr int sliceFrames = 2048;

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
// A header can declare a chunk of gigabytes in a file of a few hundred bytes, and the libraries
// allocate and clear it before they read a byte of it, with no chance to stop: no block the
// audio needs comes near the most a file may be read.
void setUpLibraries()
{
    static const bool once
        = (av_log_set_level(AV_LOG_ERROR), av_max_alloc(openingLimits.bytes), true);
    Q_UNUSED(once);
}

QString reason(int code)
{
    char text[AV_ERROR_MAX_STRING_SIZE] = {};
    av_strerror(code, text, sizeof text);
    return QString::fromLocal8Bit(text);
}

bool supported(int rate, int channels)
{
    return rate >= lowestRate && rate <= highestRate && channels >= 1 && channels <= mostChannels;
}

int interruptOpening(void* input)
{
    return static_cast<const MessageFileInput*>(input)->overLimit() ? 1 : 0;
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
    explicit Stream(const QString& fileName) : input_(fileName)
    {
        setUpLibraries();
        input_.limitOpening(openingLimits);
        openContainer(fileName);
        openDecoder(fileName);
        if (receiveFrame())
            startFrame();
        // A read refused by a limit looks like the end of the file to the libraries.
        if (decoderDone_ || !resampler_ || input_.overLimit())
            failOnAudioFile(QStringLiteral("Cannot decode the audio file"), fileName,
                !refusal_.isEmpty() ? refusal_ : why(lastFailure_));
        input_.endOpening();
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
        AVFormatContext* format = avformat_alloc_context();
        if (!format)
            throw std::bad_alloc();
        format->pb = input_.context();
        format->flags |= AVFMT_FLAG_CUSTOM_IO;
        format->probesize = probeBytes;
        format->format_probesize = probeBytes;
        format->interrupt_callback = {&interruptOpening, &input_};
        // The name only helps to guess the format; the bytes come from input_.
        const QByteArray name = QFile::encodeName(fileName);
        if (int rc = avformat_open_input(&format, name.constData(), nullptr, nullptr); rc < 0)
            failOnAudioFile(QStringLiteral("Cannot open the audio file"), fileName, why(rc));
        format_.reset(format);
        if (int rc = avformat_find_stream_info(format, nullptr); rc < 0)
            failOnAudioFile(QStringLiteral("Cannot read the audio file"), fileName, why(rc));
        streamIndex_ = av_find_best_stream(format, AVMEDIA_TYPE_AUDIO, -1, -1, nullptr, 0);
        if (streamIndex_ < 0)
            failOnAudioFile(QStringLiteral("No audio in the file"), fileName, why(streamIndex_));
        const AVCodecParameters* parameters = format_->streams[streamIndex_]->codecpar;
        if (!supported(parameters->sample_rate, parameters->ch_layout.nb_channels))
            failOnAudioFile(QStringLiteral("Cannot decode the audio file"), fileName,
                refusalOf(parameters->sample_rate, parameters->ch_layout.nb_channels));
    }

    void openDecoder(const QString& fileName)
    {
        const AVCodecParameters* parameters = format_->streams[streamIndex_]->codecpar;
        const AVCodec* decoder = avcodec_find_decoder(parameters->codec_id);
        if (!decoder)
            failOnAudioFile(QStringLiteral("No decoder for the audio file"), fileName,
                QString::fromLatin1(avcodec_get_name(parameters->codec_id)));
        codec_.reset(avcodec_alloc_context3(decoder));
        int rc = codec_ ? avcodec_parameters_to_context(codec_.get(), parameters) : AVERROR(ENOMEM);
        if (rc >= 0)
            rc = avcodec_open2(codec_.get(), decoder, nullptr);
        if (rc < 0)
            failOnAudioFile(QStringLiteral("Cannot decode the audio file"), fileName, why(rc));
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

    // The reason for a failure of the libraries while the file was being opened.
    QString why(int code) const
    {
        if (input_.overLimit())
            return QStringLiteral("its audio is not found soon enough");
        return code < 0 ? reason(code) : QStringLiteral("it holds no audio");
    }

    static QString refusalOf(int rate, int channels)
    {
        return QStringLiteral("%1 Hz with %2 channels is not a message format")
            .arg(rate)
            .arg(channels);
    }

    // True when samples are pending, decoding more as needed; false at the end of the stream.
    bool refillIfEmpty()
    {
        while (taken_ == pending_.size()) {
            if (frameLeft_ > 0) {
                convertSlice();
            } else if (!decoderDone_ && receiveFrame()) {
                startFrame();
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
            if (int rc = av_read_frame(format_.get(), packet_.get()); rc < 0) {
                if (rc != AVERROR_EOF)
                    lastFailure_ = rc;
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

    // A frame in a format no message has ends the stream: its header lied.
    void startFrame()
    {
        const int rate = frame_->sample_rate;
        const int channels = frame_->ch_layout.nb_channels;
        if (!supported(rate, channels)) {
            refusal_ = refusalOf(rate, channels);
            decoderDone_ = true;
        } else if (!resamplerFits(*frame_) && !configureResampler(*frame_)) {
            decoderDone_ = true;
        } else {
            frameLeft_ = frame_->nb_samples;
            convertSlice();
        }
    }

    // Converts the next slice of the frame.
    void convertSlice()
    {
        const auto format = static_cast<AVSampleFormat>(frame_->format);
        const int channels = frame_->ch_layout.nb_channels;
        const bool planar = av_sample_fmt_is_planar(format);
        const std::size_t stride
            = std::size_t(av_get_bytes_per_sample(format)) * (planar ? 1 : channels);
        const std::size_t done = std::size_t(frame_->nb_samples - frameLeft_);
        std::array<const uint8_t*, mostChannels> planes {};
        for (int plane = 0; plane < (planar ? channels : 1); ++plane)
            planes[plane] = frame_->extended_data[plane] + done * stride;
        const auto perSlice = std::max<qint64>(1, qint64(sliceFrames) * inputRate_ / sampleRate);
        const int slice = int(std::min<qint64>(frameLeft_, perSlice));
        frameLeft_ -= slice;
        resample(planes.data(), slice);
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

    // Declared first: the demuxer reads through it until it is closed.
    MessageFileInput input_;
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
    int frameLeft_ = 0; // samples of frame_ not yet converted
    QString refusal_;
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
