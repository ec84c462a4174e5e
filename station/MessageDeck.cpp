#include "station/MessageDeck.h"

#include "platform/ui/ErrorGuard.h"
#include "platform/ui/MessageBoxes.h"
#include "platform/ui/Timer.h"
#include "station/AudioChains.h"
#include "station/KeyingLine.h"
#include "station/OperatingModes.h"
#include "station/StationLanguage.h"
#include "station/StationTexts.h"

#include <QDir>
#include <algorithm>

namespace {

constexpr int endWatchMs = 300;
const QString messageFilter = QStringLiteral("All Files|*.*|mp3|*.mp3|wav|*.wav|wma|*.wma");

using RogerBeep = KeyingLine::RogerBeep;
using RadioSource = AudioChains::RadioSource;

} // namespace

MessageDeck::MessageDeck(KeyingLine& line, AudioChains& audio, const OperatingModes& modes,
    StationLanguage& language, QObject* parent)
    : QObject(parent),
      line_(line),
      audio_(audio),
      modes_(modes),
      language_(language),
      endWatch_(new platform::Timer(endWatchMs, true, this))
{
    for (platform::FileDialog& dialog : dialogs_) {
        dialog.filter = messageFilter;
        dialog.initialDir = QDir::homePath();
        dialog.acceptHandler = [this](const QString& fileName) {
            emit fileAccepted(fileName);
            return true;
        };
    }
    writeDialogTitles(language_.current());
    connect(
        &language_, &StationLanguage::captionsWritten, this, &MessageDeck::writeDialogTitles);
    platform::connectGuarded(endWatch_, &platform::Timer::timeout, this, [this] { watch(); });
}

void MessageDeck::writeDialogTitles(Language language)
{
    for (int slot = 0; slot < slotCount; ++slot)
        dialogs_[slot].title = textIn(language, StationTexts::messageDialogTitle[slot]);
}

bool MessageDeck::anyFileChosen() const
{
    return std::ranges::any_of(
        dialogs_, [](const platform::FileDialog& dialog) { return !dialog.fileName.isEmpty(); });
}

double MessageDeck::progress() const
{
    return audio_.messageProgress().value();
}

void MessageDeck::load(int slot)
{
    platform::FileDialog& dialog = dialogs_.at(slot);
    const bool chosen = dialog.exec();
    if (dialog.fileName.isEmpty()) {
        audio_.applyMicrophoneMute();
        return;
    }
    if (!chosen)
        return;
    missing_[slot] = false;
    loaded_[slot] = true;
    emit loaded(slot, dialog.fileName);
}

void MessageDeck::press(int slot)
{
    try {
        pressButton(slot);
    } catch (...) {
        // No failure leaves the radio on a message that does not play.
        audio_.feedRadioFrom(RadioSource::Microphone);
        throw;
    }
}

void MessageDeck::pressButton(int slot)
{
    audio_.feedRadioFrom(RadioSource::Message);
    audio_.resetMicrophoneMeter();
    platform::runEveryStep(
        [&] {
            if (missing_.at(slot))
                load(slot);
        },
        [&] { emit pressed(slot); },
        [&] {
            if (missing_.at(slot))
                warnMissing(slot);
            else
                playOrStop(slot);
        });
}

void MessageDeck::warnMissing(int slot)
{
    platform::runEveryStep([this] { line_.release(RogerBeep::WhenOnAndKeyed); },
        [&] {
            platform::showTypedMessageBox(platform::MessageType::Error, platform::ButtonOk,
                language_.text(StationTexts::missingMessage.at(slot)));
        },
        [this] { audio_.applyMicrophoneMute(); },
        [this] { audio_.feedRadioFrom(RadioSource::Microphone); });
}

void MessageDeck::playOrStop(int slot)
{
    if (playing_) {
        stop();
        return;
    }
    if (loaded_.at(slot) && modes_.messageCanStart())
        start(slot, modes_.messageKeys());
}

void MessageDeck::start(int slot, bool keyed)
{
    // Message 1 in "Solo Rep." first ends a transmission another trigger began.
    if (!keyed && slot == 0)
        line_.release(RogerBeep::WhenOnAndKeyed);
    platform::MessagePlayer& player = audio_.messagePlayer();
    player.setFileName(fileName(slot));
    emit starting();
    // A load dialog or a box since the button was pressed may have given the radio the
    // microphone again.
    audio_.feedRadioFrom(RadioSource::Message);
    try {
        if (keyed)
            line_.key();
        player.start();
    } catch (...) {
        // Never leave the transmitter keyed on silence.
        if (keyed)
            line_.close();
        throw;
    }
    platform::BarValue& progress = audio_.messageProgress();
    progress.setMaximum(double(player.durationTime()));
    progress.setValue(0);
    keyedItself_ = keyed;
    playing_ = true;
    emit started(slot);
}

void MessageDeck::stop()
{
    platform::runEveryStep([this] { line_.release(RogerBeep::WhenOnAndKeyed); },
        [this] { audio_.messagePlayer().stop(); },
        [this] {
            audio_.resetMessageMeter();
            audio_.messageProgress().setValue(0);
            audio_.feedRadioFrom(RadioSource::Microphone);
            playing_ = false;
            emit stoppedByOperator();
        });
}

void MessageDeck::interruptForInput()
{
    const bool keyedMessage = playing_ && keyedItself_;
    platform::runEveryStep([this] { audio_.messagePlayer().stop(); },
        // The operator interrupted the message: its transmission ends now, without the roger
        // beep, before the same input keys or releases anything itself.
        [&] {
            if (keyedMessage)
                line_.release(RogerBeep::None);
        },
        [this] {
            audio_.resetMessageMeter();
            audio_.messageProgress().setValue(0);
        },
        // The message is over: the radio takes the microphone again, and the next message
        // button starts a message rather than stopping one that no longer plays.
        [this] {
            audio_.feedRadioFrom(RadioSource::Microphone);
            playing_ = false;
        },
        [this] { audio_.applyMicrophoneMute(); });
}

void MessageDeck::closePlayer()
{
    audio_.messagePlayer().close();
    audio_.messageProgress().setValue(0);
    playing_ = false;
}

void MessageDeck::releaseAndClosePlayer()
{
    platform::runEveryStep(
        [this] { line_.release(RogerBeep::WhenOnAndKeyed); }, [this] { closePlayer(); });
}

void MessageDeck::stopPlayer()
{
    audio_.messagePlayer().stop();
    audio_.messageProgress().setValue(0);
    audio_.resetMessageMeter();
}

void MessageDeck::abandon()
{
    audio_.messagePlayer().stop();
    // A radio left on the stopped message would send silence while keyed.
    audio_.feedRadioFrom(RadioSource::Microphone);
    audio_.messageProgress().setValue(0);
    audio_.resetMessageMeter();
    playing_ = false;
}

void MessageDeck::watch()
{
    // The message meter shows silence while no message plays.
    if (progress() == 0)
        audio_.resetMessageMeter();
    endWhenDone();
}

void MessageDeck::endWhenDone()
{
    const platform::BarValue& progress = audio_.messageProgress();
    if (!playing_ || progress.value() != progress.maximum())
        return;
    // Every step runs whatever one of them raises: a message that ended half way would end
    // again at every tick.
    platform::runEveryStep([this] { emit ending(); },
        [this] { audio_.messagePlayer().stop(); },
        [this] { audio_.feedRadioFrom(RadioSource::Microphone); },
        [this] { line_.release(RogerBeep::WhenOnAndKeyed); },
        [this] { audio_.applyMicrophoneMute(); }, [this] { emit ended(); },
        [this] {
            audio_.messageProgress().setValue(0);
            playing_ = false;
        });
}
