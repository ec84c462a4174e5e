#pragma once

#include "platform/ui/FileDialogs.h"
#include "station/Language.h"

#include <QObject>
#include <array>

class AudioChains;
class KeyingLine;
class StationLanguage;
struct OperatingModes;

namespace platform {
class Timer;
}

// The three stored messages: each slot's file, chosen in its open dialog; playing one into the
// radio, keyed for it unless in "Solo Rep."; stopping it; and its end, found every 300 ms, which
// gives the radio back to the microphone and releases the transmitter.
class MessageDeck : public QObject {
    Q_OBJECT
public:
    static constexpr int slotCount = 3;

    MessageDeck(KeyingLine& line, AudioChains& audio, const OperatingModes& modes,
        StationLanguage& language, QObject* parent = nullptr);

    // The slot's file: the full path its dialog holds, empty until one was first chosen.
    QString fileName(int slot) const { return dialogs_.at(slot).fileName; }
    // The title of the slot's open dialog, in the language of the captions.
    QString dialogTitle(int slot) const { return dialogs_.at(slot).title; }
    bool isMissing(int slot) const { return missing_.at(slot); }
    bool isLoaded(int slot) const { return loaded_.at(slot); }
    bool anyFileChosen() const;
    bool isPlaying() const { return playing_; }
    // The message's position in milliseconds; 0 while none plays.
    double progress() const;

    // Runs the slot's open dialog.
    void load(int slot);
    // The message button: loads a missing slot's file first; starts the message, or stops the one
    // playing. Whatever fails, the radio is not left on the message chain.
    void press(int slot);
    // A key or a press of the operator's interrupts a playing message: it ends at once, its own
    // keying without the roger beep.
    void interruptForInput();
    // The player closed, with nothing playing any more.
    void closePlayer();
    // The release with the roger beep, then the player closed.
    void releaseAndClosePlayer();
    // The player stopped and shown silent, for a keying of the operator's own.
    void stopPlayer();
    // The message abandoned, for new audio devices: the radio back on the microphone.
    void abandon();

signals:
    // A message button was pressed: any countdown to the next repetition starts over.
    void pressed(int slot);
    // A slot's file was chosen.
    void loaded(int slot, const QString& fileName);
    // The open dialog accepted a name, before it closes.
    void fileAccepted(const QString& fileName);
    // A message is about to start, and has started.
    void starting();
    void started(int slot);
    // The operator stopped the message.
    void stoppedByOperator();
    // A message reached its end, and has ended.
    void ending();
    void ended();

private:
    void pressButton(int slot);
    void warnMissing(int slot);
    void playOrStop(int slot);
    void start(int slot, bool keyed);
    void stop();
    void watch();
    void endWhenDone();
    void writeDialogTitles(Language language);

    KeyingLine& line_;
    AudioChains& audio_;
    const OperatingModes& modes_;
    StationLanguage& language_;
    std::array<platform::FileDialog, slotCount> dialogs_ {platform::FileDialog {
                                                              platform::FileDialog::Kind::Open},
        platform::FileDialog {platform::FileDialog::Kind::Open},
        platform::FileDialog {platform::FileDialog::Kind::Open}};
    std::array<bool, slotCount> missing_ {true, true, true};
    std::array<bool, slotCount> loaded_ {false, false, false};
    bool playing_ = false;
    // The playing message keyed the transmitter itself.
    bool keyedItself_ = false;
    platform::Timer* endWatch_;
};
