/*
 * Recorder keeps the first channel of each block it receives under a mutex, so audio threads can
 * append while a test thread reads. waitUntil polls a condition until a deadline, which lets tests
 * wait for recorded audio to reach some state.
 */
#pragma once

#include "platform/audio/Pins.h"
#include "platform/audio/SanitizerSlowdown.h"

#include <QDeadlineTimer>
#include <QThread>
#include <functional>
#include <mutex>
#include <vector>

// Keeps the first channel of everything it receives, from any audio thread.
class Recorder final : public platform::AudioSink {
public:
    ~Recorder() override { connectInput(nullptr); }

    std::vector<platform::Sample> samples() const
    {
        std::lock_guard lock(mutex_);
        // Returns a copy, so the caller can scan it while audio keeps arriving.
        return samples_;
    }
    std::size_t frames() const
    {
        std::lock_guard lock(mutex_);
        return samples_.size();
    }

protected:
    void receive(const platform::AudioBlock& block) override
    {
        std::lock_guard lock(mutex_);
        // Steps by the channel count and keeps the first sample of each frame; for stereo L0 R0 L1
        // R1 it keeps L0 and L1.
        for (std::size_t i = 0; i < block.samples.size();
             i += static_cast<std::size_t>(block.channels))
            samples_.push_back(block.samples[i]);
    }

private:
    mutable std::mutex mutex_;
    std::vector<platform::Sample> samples_;
};

// Polls a condition until it holds or the deadline passes.
inline bool waitUntil(
    const std::function<bool()>& condition, int timeoutMs = 10000 * platform::sanitizerSlowdown)
{
    // The default 10 s is multiplied by sanitizerSlowdown.
    QDeadlineTimer deadline(timeoutMs);
    while (!condition()) {
        if (deadline.hasExpired())
            return false;
        QThread::msleep(2);
    }
    return true;
}
