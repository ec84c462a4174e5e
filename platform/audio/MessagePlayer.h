#pragma once

#include "platform/audio/MessagePlayback.h"
#include "platform/audio/Pins.h"

#include <QObject>
#include <QString>

namespace platform {

class BarValue;

// The message file player: plays its file into its output pin at the clock's pace, on a thread
// of its own, and keeps a progress bar's maximum (the length) and value (the position), both in
// milliseconds, on the UI thread. At the real end of the file the value equals the maximum
// exactly.
class MessagePlayer : public QObject, public AudioSource {
    Q_OBJECT
public:
    explicit MessagePlayer(QObject* parent = nullptr);

    void setFileName(const QString& fileName) { fileName_ = fileName; }
    const QString& fileName() const { return fileName_; }

    // Where the progress goes (nullptr: nowhere).
    void linkProgress(BarValue* bar) { progress_ = bar; }

    // Opens the file and plays it from its start. Raises Error at once, naming the file, when
    // it cannot be read or decoded; nothing plays then.
    void start();
    void stop() { playback_.stop(); }
    void close() { playback_.close(); }
    bool isPlaying() const { return playback_.isPlaying(); }
    // The length of the open file in milliseconds; 0 when none is open.
    qint64 durationTime() const { return playback_.durationMs(); }

    std::size_t leadFrames() const override { return MessageStream::leadMs * sampleRate / 1000; }

signals:
    void stopped();

private:
    void showProgress(qint64 positionMs, qint64 durationMs);

    MessagePlayback playback_;
    QString fileName_;
    BarValue* progress_ = nullptr;
};

} // namespace platform
