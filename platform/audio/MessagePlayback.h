#pragma once

#include <QObject>
#include <QString>
#include <functional>
#include <memory>
#include <span>

namespace platform {

class AudioFileDecoder;
class Timer;

// Plays a message file against the clock: hands its decoded audio to a sink at the clock's
// pace and reports the play position and the length for a progress bar.
//
// Decoding runs on the calling (UI) thread in small blocks: every tick decodes only the audio
// that has come due, a fraction of a millisecond for 20 ms of MP3, and opening decodes one frame.
// A worker thread would add a queue and nondeterminism without saving anything noticeable.
// After a stall of the UI thread the next tick hands over everything that came due meanwhile.
class MessagePlayback : public QObject {
    Q_OBJECT
public:
    // Receives the audio: interleaved signed 16-bit samples at 44100 Hz, 1 or 2 channels.
    using Sink = std::function<void(std::span<const qint16> samples, int channels)>;

    static constexpr int tickMs = 20;
    // How far ahead of the play position the audio is handed to the sink: well inside an
    // output's queue, so that nothing of the message is dropped there.
    static constexpr int leadMs = 60;

    explicit MessagePlayback(QObject* parent = nullptr);
    ~MessagePlayback() override;

    void setSink(Sink sink) { sink_ = std::move(sink); }

    // Ends any playback, closes the open file and opens this one. Raises Error naming the file
    // when it cannot be played; nothing is open then.
    void open(const QString& fileName);
    // Plays the open file from its start (reopening it after an earlier playing). Does nothing
    // while playing; raises Error when no file is open or it cannot be reopened.
    void start();
    // Ends the playback; stopped() follows when it was playing.
    void stop();
    void close();

    bool isOpen() const { return decoder_ != nullptr; }
    bool isPlaying() const { return playing_; }
    // Of the open file; 0 when none is open.
    int channels() const;

    // The length for the bar's maximum: the container's estimate, raised above what has been
    // decoded so far, and the exact length once the last frame is decoded. 0 when nothing is open.
    qint64 durationMs() const;
    // The bar's value: below durationMs() until the real end, equal to it at the end.
    qint64 positionMs() const { return positionMs_; }

signals:
    // On every tick while playing, and once more at the end with position == duration.
    void progressChanged(qint64 positionMs, qint64 durationMs);
    // Once per playing: at the end of the file, or by stop(), close() or open() while playing.
    void stopped();

private:
    void tick();
    void feedUntil(qint64 frame);
    void finish();
    void halt();
    qint64 elapsedMs() const;

    Sink sink_;
    std::unique_ptr<Timer> timer_;
    std::unique_ptr<AudioFileDecoder> decoder_;
    QString fileName_;
    qint64 startedAtMs_ = 0;
    qint64 positionMs_ = 0;
    bool lengthKnown_ = false;
    bool playing_ = false;
};

} // namespace platform
