#pragma once

#include <QObject>
#include <QString>

class AudioChains;
class KeyingLine;
class MessageDeck;
class StationLanguage;

namespace platform {
class Timer;
}

// "Repetir On": after a message, a countdown of a second a tick presses the chosen loop message
// again when it reaches the number of seconds the operator typed.
class RepeatLoop : public QObject {
    Q_OBJECT
public:
    RepeatLoop(MessageDeck& deck, AudioChains& audio, KeyingLine& line, StationLanguage& language,
        QObject* parent = nullptr);

    bool isOn() const { return on_; }
    // A loop with 0 seconds is refused: told in a box, and off again.
    void setOn(bool on);

    // The seconds field, as the operator typed it.
    const QString& secondsText() const { return secondsText_; }
    void setSecondsText(const QString& text) { secondsText_ = text; }
    // What the countdown shows.
    const QString& countdownText() const { return countdownText_; }
    bool isCountingDown() const;

    // The message the loop repeats.
    int loopSlot() const { return loopSlot_; }
    void chooseLoopSlot(int slot);

signals:
    void onChanged(bool on);
    void countdownTextChanged(const QString& text);
    void loopSlotChanged(int slot);
    // A loop of 0 seconds was refused: the seconds field wants the operator.
    void secondsRefused();

private:
    void apply();
    void chooseLoopSlotOnce();
    void restartCount();
    void setCountdownText(const QString& text);
    void stopCountdown();
    void countDownWhenOn();
    void tick();

    MessageDeck& deck_;
    AudioChains& audio_;
    StationLanguage& language_;
    platform::Timer* countdown_;
    bool on_ = false;
    QString secondsText_ = QStringLiteral("20");
    QString countdownText_ = QStringLiteral("0");
    int counter_ = 1;
    int loopSlot_ = 0;
    // The first loop switched on chose a slot with a file; later ones keep the choice.
    bool loopSlotChosen_ = false;
};
