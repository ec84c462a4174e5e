#pragma once

#include "platform/audio/Pins.h"
#include "platform/audio/SampleRing.h"

#include <QObject>
#include <QString>
#include <atomic>
#include <condition_variable>
#include <memory>
#include <mutex>
#include <thread>
#include <vector>

namespace platform {

class WavFile;

// Records its input pin into a WAV file (WavFile.h) while enabled. The audio thread only queues
// the blocks; a thread of the writer's own puts them into the file, so that neither the audio
// nor the UI thread waits for the disk. About every second the header's sizes are brought up
// to date and the file flushed to the disk: a crash loses at most the last second or so.
class WavWriter final : public QObject, public AudioSink {
    Q_OBJECT
public:
    explicit WavWriter(QObject* parent = nullptr);
    // Completes a recording still going on.
    ~WavWriter() override;

    // Read when the writer is enabled.
    void setFileName(const QString& fileName) { fileName_ = fileName; }
    const QString& fileName() const { return fileName_; }

    // Enabling starts a new file of the name, replacing one of that name, and records into it;
    // it raises Error when the file cannot be created, and the writer stays disabled. Disabling
    // ends the recording with the file complete. Either does nothing when already done.
    void setEnabled(bool enabled);
    bool isEnabled() const { return file_ != nullptr; }

signals:
    // The file could not be written (a full disk, say): the recording has ended and the file
    // holds every frame written before. Queued to the writer's thread of creation. The writer
    // stays enabled until disabled.
    void failed(const QString& text);

protected:
    void receive(const AudioBlock& block) override;

private:
    void start();
    void finish();
    // The writing thread's loop.
    void run(std::stop_token stop);
    // Moves every queued frame into the file. Raises Error.
    void drain();
    void report(const QString& text);

    QString fileName_;
    std::unique_ptr<WavFile> file_;
    SampleRing queue_;
    std::atomic<bool> recording_ {false};
    std::vector<Sample> chunk_; // the reading thread's
    bool failedWriting_ = false; // the writing thread's until it has been joined
    std::mutex wakeMutex_;
    std::condition_variable_any wake_;
    std::jthread thread_;
};

} // namespace platform
