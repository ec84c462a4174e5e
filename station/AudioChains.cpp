#include "station/AudioChains.h"

#include "platform/ui/Clock.h"
#include "platform/ui/Error.h"
#include "platform/ui/ErrorGuard.h"
#include "platform/ui/MessageBoxes.h"
#include "platform/ui/Timer.h"
#include "station/StationLanguage.h"
#include "station/StationTexts.h"

namespace {

constexpr double silentBar = -100;
const QString silentText = QStringLiteral("-000");
constexpr int streamWatchMs = 300;
constexpr qint64 retryMs = 3000;
// The receive monitor only lets the operator listen: twice the microphone's block adds 10 ms to
// what is heard, and saves a quarter of the audio thread's wake-ups while all chains run.
constexpr int receiveBlockMs = 20;

// Sliders run from 0 at the top to 20 at the bottom; the gain rises towards the top.
double gainAt(int position)
{
    return 21 - position;
}

// Runs one attempt to bring a stream back; its failure only waits for the next round.
template <class Attempt> void tryToRevive(Attempt attempt)
{
    try {
        attempt();
    } catch (const platform::Error&) {
        // Reported when the operator asked for it; here it is only tried again later.
    }
}

} // namespace

AudioChains::AudioChains(StationLanguage& language, QObject* parent)
    : QObject(parent),
      language_(language),
      streamWatch_(new platform::Timer(streamWatchMs, false, this))
{
    wire();
    platform::connectGuarded(
        streamWatch_, &platform::Timer::timeout, this, [this] { reviveStreams(); });
}

AudioChains::~AudioChains() = default;

void AudioChains::wire()
{
    micDcRemover_.connectInput(&micCapture_);
    micLowPass_.connectInput(&micDcRemover_);
    micHighPass_.connectInput(&micLowPass_);
    micCompressor_.connectInput(&micHighPass_);
    micAmplifier_.connectInput(&micCompressor_);
    micMeter_.connectInput(&micAmplifier_);
    micMeter_.setDisplay(0, &micLevelText_);
    micMeter_.setDisplay(1, &micLevel_);
    radioOutput_.connectInput(&micAmplifier_);

    messageAmplifier_.connectInput(&messagePlayer_);
    messagePlayer_.linkProgress(&messageProgress_);
    messageMeter_.connectInput(&messageAmplifier_);
    messageMeter_.setDisplay(0, &messageLevelText_);
    messageMeter_.setDisplay(1, &messageLevel_);

    receiveCapture_.setBlockMs(receiveBlockMs);
    receiveMeter_.connectInput(&receiveCapture_);
    receiveMeter_.setDisplay(0, &receiveLevel_);
    monitorOutput_.connectInput(&receiveCapture_);
}

QString AudioChains::device(AudioDevice device) const
{
    switch (device) {
    case AudioDevice::Microphone:
        return micCapture_.deviceName();
    case AudioDevice::Radio:
        return radioOutput_.deviceName();
    case AudioDevice::Receive:
        return receiveCapture_.deviceName();
    case AudioDevice::Monitor:
        break;
    }
    return monitorOutput_.deviceName();
}

void AudioChains::setDevice(AudioDevice device, const QString& name)
{
    switch (device) {
    case AudioDevice::Microphone:
        micCapture_.setDeviceName(name);
        return;
    case AudioDevice::Radio:
        radioOutput_.setDeviceName(name);
        return;
    case AudioDevice::Receive:
        receiveCapture_.setDeviceName(name);
        return;
    case AudioDevice::Monitor:
        monitorOutput_.setDeviceName(name);
        return;
    }
}

void AudioChains::startMicrophone()
{
    applyMicrophoneMute();
    micLevelText_.setText(silentText);
    messageLevelText_.setText(silentText);
    micCapture_.stop();
    applyMicrophoneMute();
}

void AudioChains::restartMicrophone()
{
    micCapture_.stop();
    micCapture_.start();
}

void AudioChains::stopMicrophone()
{
    micCapture_.stop();
}

void AudioChains::openRadioOutput()
{
    radioOutput_.open();
}

void AudioChains::reopenRadioOutput()
{
    radioOutput_.close();
    radioOutput_.open();
}

void AudioChains::watchStreams()
{
    streamWatch_->setEnabled(true);
}

void AudioChains::setMicrophoneMuted(bool muted)
{
    if (muted == micMuted_)
        return;
    micMuted_ = muted;
    emit microphoneMutedChanged(muted);
    applyMicrophoneMute();
}

void AudioChains::applyMicrophoneMute()
{
    if (micMuted_) {
        micCapture_.stop();
        resetMicrophoneMeter();
    } else {
        micCapture_.start();
    }
}

void AudioChains::resetMicrophoneMeter()
{
    micLevel_.setValue(silentBar);
    micLevelText_.setText(silentText);
}

void AudioChains::resetMessageMeter()
{
    messageLevel_.setValue(silentBar);
    messageLevelText_.setText(silentText);
}

AudioChains::RadioSource AudioChains::radioSource() const
{
    return radioOutput_.input() == &messageAmplifier_ ? RadioSource::Message
                                                      : RadioSource::Microphone;
}

void AudioChains::feedRadioFrom(RadioSource source)
{
    feedRadioFrom(source == RadioSource::Message ? static_cast<platform::AudioSource*>(
                                                       &messageAmplifier_)
                                                 : &micAmplifier_,
        source);
}

void AudioChains::feedRadioFrom(platform::AudioSource* chain, RadioSource source)
{
    if (radioOutput_.input() == chain)
        return;
    radioOutput_.connectInput(chain);
    emit radioSourceChanged(source);
}

platform::Amplifier& AudioChains::amplifier(Gain gain)
{
    return gain == Gain::Microphone ? micAmplifier_ : messageAmplifier_;
}

const platform::Amplifier& AudioChains::amplifier(Gain gain) const
{
    return gain == Gain::Microphone ? micAmplifier_ : messageAmplifier_;
}

int AudioChains::gainPosition(Gain gain) const
{
    return gain == Gain::Microphone ? micGainPosition_ : messageGainPosition_;
}

void AudioChains::setGainPosition(Gain gain, int position)
{
    (gain == Gain::Microphone ? micGainPosition_ : messageGainPosition_) = position;
    amplifier(gain).setCoefficient(gainAt(position));
}

void AudioChains::setNoiseClear(bool on)
{
    if (on == noiseClear_)
        return;
    noiseClear_ = on;
    emit noiseClearChanged(on);
    micLowPass_.setEnabled(on);
    micHighPass_.setEnabled(false);
}

void AudioChains::setMonitorOn(bool on)
{
    if (on == monitorOn_)
        return;
    monitorOn_ = on;
    emit monitorChanged(on);
    if (!on) {
        receiveCapture_.stop();
        monitorOutput_.close();
        receiveLevel_.setValue(silentBar);
        return;
    }
    try {
        restartMonitor();
    } catch (const platform::Error&) {
        platform::showPlainMessageBox(language_.text(StationTexts::monitorNotConfigured));
    }
}

// Enabling a stopped capture starts it already, so a first start opens its device twice.
void AudioChains::restartMonitor()
{
    receiveCapture_.setEnabled(true);
    monitorOutput_.setEnabled(true);
    receiveCapture_.stop();
    receiveCapture_.start();
    monitorOutput_.close();
    monitorOutput_.open();
}

void AudioChains::resumeReceiveCapture()
{
    if (monitorOn_)
        receiveCapture_.start();
}

// A stream the server dropped (it restarted, or the device went away) comes back on the device it
// had, once that device is there again; the radio output and the microphone, which always run
// unless muted, are opened afresh too when they never could be.
void AudioChains::reviveStreams()
{
    const bool microphoneWanted = !micMuted_;
    if (radioOutput_.isOpen() && (!microphoneWanted || micCapture_.isRunning())
        && (!monitorOn_ || (receiveCapture_.isRunning() && monitorOutput_.isOpen())))
        return;
    // A meter keeps its last level while no audio reaches it.
    if (micCapture_.wasDropped())
        resetMicrophoneMeter();
    if (receiveCapture_.wasDropped())
        receiveLevel_.setValue(silentBar);
    // A server that does not answer makes every attempt wait: try again only now and then.
    const qint64 now = platform::Clocks::get().nowMs();
    if (now < nextRetryMs_)
        return;
    nextRetryMs_ = now + retryMs;
    tryToRevive([this] { radioOutput_.wasDropped() ? radioOutput_.reopen() : radioOutput_.open(); });
    if (microphoneWanted)
        tryToRevive([this] { micCapture_.wasDropped() ? micCapture_.reopen() : micCapture_.start(); });
    if (monitorOn_) {
        tryToRevive([this] { receiveCapture_.reopen(); });
        tryToRevive([this] { monitorOutput_.reopen(); });
    }
}
