#pragma once

#include "platform/audio/MessageStream.h"

#include <QObject>
#include <QString>
#include <memory>

namespace platform {

class AudioFileDecoder;
class Timer;

// Plays a message file against the clock: its audio goes to a sink at the clock's pace, and the
// play position and the length are reported for a progress bar.
//
// Opening is bounded in time and memory and happens on the calling (UI) thread, so that a file
// that cannot be played fails at once. Playing runs on threads of its own (MessageStream): a
// stalled UI thread does not let the message run dry. The UI thread only starts and stops it
// and reads its position on every tick.
class MessagePlayback : public QObject {
    Q_OBJECT
public:
    using Sink = MessageStream::Sink;

    static constexpr int tickMs = 20;

    explicit MessagePlayback(QObject* parent = nullptr);
    ~MessagePlayback() override;

    // Set while nothing plays.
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

    bool isOpen() const { return fresh_ || stream_; }
    bool isPlaying() const { return playing_; }

    // The length for the bar's maximum: the container's estimate, raised above what has been
    // played so far, and the exact length once the last frame is decoded. 0 when nothing is open.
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
    void finish();
    void halt();

    Sink sink_;
    std::unique_ptr<Timer> timer_;
    // Opened and not yet played.
    std::unique_ptr<AudioFileDecoder> fresh_;
    // Playing, or played until stopped or ended.
    std::unique_ptr<MessageStream> stream_;
    QString fileName_;
    qint64 estimatedMs_ = 0;
    qint64 positionMs_ = 0;
    bool playing_ = false;
};

} // namespace platform
