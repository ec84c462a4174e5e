#pragma once

#include "platform/audio/Pins.h"
#include "platform/ui/LevelDisplay.h"

#include <array>
#include <atomic>

namespace platform {

// A peak programme meter in dB. Per channel it holds a reading P that jumps to each new peak
// and decays with a 50 ms half-life; after every block it delivers the level
// 20*log10(2*P/32767), from silenceLevel (-90.31) to fullScaleLevel (+6.02), with that range,
// to the display of the channel. A mono block feeds both channels' displays.
//
// The displays are called on the audio thread; a LevelDisplay stores atomically.
class PeakMeter final : public AudioSink {
public:
    static const double silenceLevel;
    static const double fullScaleLevel;
    static constexpr double halfLifeMs = 50.0;

    ~PeakMeter() override { connectInput(nullptr); }

    // Where a channel's level goes (nullptr: nowhere). Set while no audio flows.
    void setDisplay(int channel, LevelDisplay* display) { displays_.at(channel) = display; }

    // The level for a reading in sample units.
    static double levelOf(double reading);

    // Measures one block and delivers the levels; what receive() does on the audio thread.
    void process(const AudioBlock& block);

    // The level last delivered for a channel; silence before any audio.
    double level(int channel) const { return levels_.at(channel).load(std::memory_order_relaxed); }

protected:
    void receive(const AudioBlock& block) override { process(block); }

private:
    std::array<LevelDisplay*, maxChannels> displays_ {};
    std::array<double, maxChannels> readings_ {}; // audio thread only
    std::array<std::atomic<double>, maxChannels> levels_ {silenceLevel, silenceLevel};
};

} // namespace platform
