#pragma once

#include "platform/audio/Amplifier.h"
#include "platform/audio/AudioCapture.h"
#include "platform/audio/AudioOutput.h"
#include "platform/audio/BiquadFilter.h"
#include "platform/audio/Compressor.h"
#include "platform/audio/DcRemover.h"
#include "platform/audio/MessagePlayer.h"
#include "platform/audio/PeakMeter.h"
#include "platform/ui/BarValue.h"
#include "platform/ui/SegmentTextValue.h"
#include "station/AudioDevice.h"

#include <QObject>

class StationLanguage;

namespace platform {
class Timer;
}

// The station's audio: the microphone chain (DC remover, "Noise Clear" low-pass, high-pass and
// compressor kept off, amplifier, meter) and the message chain (player, amplifier, meter), one of
// which feeds the radio's output; and the receive monitor (the radio's audio, its meter, the
// monitor output). The meters deliver their levels to values that the level displays show and
// VOX compares, from the audio thread.
class AudioChains : public QObject {
    Q_OBJECT
public:
    enum class RadioSource { Microphone, Message };
    enum class Gain { Microphone, Message };

    explicit AudioChains(StationLanguage& language, QObject* parent = nullptr);
    ~AudioChains() override;

    // The levels in dB, and the level texts of the two chains.
    platform::BarValue& microphoneLevel() { return micLevel_; }
    platform::BarValue& messageLevel() { return messageLevel_; }
    platform::BarValue& receiveLevel() { return receiveLevel_; }
    platform::SegmentTextValue& microphoneLevelText() { return micLevelText_; }
    platform::SegmentTextValue& messageLevelText() { return messageLevelText_; }
    // The message's length and position in milliseconds.
    platform::BarValue& messageProgress() { return messageProgress_; }
    platform::MessagePlayer& messagePlayer() { return messagePlayer_; }

    QString device(AudioDevice device) const;
    // Takes effect at the device's next opening.
    void setDevice(AudioDevice device, const QString& name);

    // At start: the meters' texts silent, the microphone started unless muted.
    void startMicrophone();
    void restartMicrophone();
    void stopMicrophone();
    void openRadioOutput();
    void reopenRadioOutput();
    // Revives the streams the sound server dropped from now on.
    void watchStreams();

    bool microphoneMuted() const { return micMuted_; }
    void setMicrophoneMuted(bool muted);
    // Stops the microphone when muted, else starts it.
    void applyMicrophoneMute();

    void resetMicrophoneMeter();
    void resetMessageMeter();

    RadioSource radioSource() const;
    void feedRadioFrom(RadioSource source);

    int gainPosition(Gain gain) const;
    // Slider positions from 0 (gain 21) to 20 (gain 1).
    void setGainPosition(Gain gain, int position);

    bool noiseClear() const { return noiseClear_; }
    void setNoiseClear(bool on);

    // "Radio On": the receive audio to the monitor output. A chain that cannot start is
    // reported in a box and stays on.
    bool monitorOn() const { return monitorOn_; }
    void setMonitorOn(bool on);
    // Starts the monitor chain afresh on the devices named now; raises when it cannot.
    void restartMonitor();
    // The receive capture again, when the monitor is on.
    void resumeReceiveCapture();

    // The components, for those who watch them work.
    const platform::AudioOutput& radioOutput() const { return radioOutput_; }
    const platform::AudioSource* microphoneChainEnd() const { return &micAmplifier_; }
    const platform::AudioSource* messageChainEnd() const { return &messageAmplifier_; }
    const platform::LowPass& noiseClearFilter() const { return micLowPass_; }
    const platform::HighPass& highPassFilter() const { return micHighPass_; }
    const platform::Compressor& compressor() const { return micCompressor_; }
    const platform::Amplifier& amplifier(Gain gain) const;
    const platform::AudioCapture& microphoneCapture() const { return micCapture_; }
    const platform::AudioCapture& receiveCapture() const { return receiveCapture_; }
    const platform::AudioOutput& monitorOutput() const { return monitorOutput_; }

signals:
    void radioSourceChanged(AudioChains::RadioSource source);
    void microphoneMutedChanged(bool muted);
    void noiseClearChanged(bool on);
    void monitorChanged(bool on);

private:
    void wire();
    void feedRadioFrom(platform::AudioSource* chain, RadioSource source);
    void reviveStreams();
    platform::Amplifier& amplifier(Gain gain);

    StationLanguage& language_;
    bool micMuted_ = false;
    bool noiseClear_ = false;
    bool monitorOn_ = false;
    int micGainPosition_ = 20;
    int messageGainPosition_ = 20;
    qint64 nextRetryMs_ = 0;
    platform::Timer* streamWatch_;

    // What the meters and the player write to: kept until every component that writes is gone.
    platform::BarValue micLevel_;
    platform::BarValue messageLevel_;
    platform::BarValue receiveLevel_;
    platform::SegmentTextValue micLevelText_;
    platform::SegmentTextValue messageLevelText_;
    platform::BarValue messageProgress_;

    // Sinks first, so that the sources, destroyed first, stop feeding before anything
    // downstream goes.
    platform::AudioOutput radioOutput_;
    platform::AudioOutput monitorOutput_;
    platform::PeakMeter micMeter_;
    platform::PeakMeter messageMeter_;
    platform::PeakMeter receiveMeter_;
    platform::Amplifier micAmplifier_;
    platform::Amplifier messageAmplifier_;
    platform::Compressor micCompressor_;
    platform::HighPass micHighPass_;
    platform::LowPass micLowPass_;
    platform::DcRemover micDcRemover_;
    platform::MessagePlayer messagePlayer_;
    platform::AudioCapture receiveCapture_;
    platform::AudioCapture micCapture_;
};
