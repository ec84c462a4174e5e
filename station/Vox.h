#pragma once

#include <QObject>

class AudioChains;
class KeyingLine;
class MessageDeck;

namespace platform {
class Timer;
}

// VOX: every 5 ms the level (the message's while one plays, else the microphone's) is compared
// with the sensitivity's thresholds; a loud level keys the transmitter, and a quiet spell as
// long as the delay releases it.
class Vox : public QObject {
    Q_OBJECT
public:
    Vox(KeyingLine& line, AudioChains& audio, const MessageDeck& deck, QObject* parent = nullptr);

    bool isOn() const { return on_; }
    // Off releases at once, without the roger beep.
    void setOn(bool on);

    // The sensitivity slider's position, 0 (least sensitive) to 20.
    int sensitivity() const { return sensitivity_; }
    void setSensitivity(int position) { sensitivity_ = position; }

    int delayMs() const;
    // Zero or less means the default of one second.
    void setDelayMs(int delayMs);

    // The level VOX compares now.
    double level() const;

    static constexpr int defaultDelayMs = 1000;

signals:
    void onChanged(bool on);

private:
    void test();
    void keyWhenLoud(double level, int keyDb);
    void holdWhenLoud(double level, int holdDb);
    void releaseAfterDelay();

    KeyingLine& line_;
    AudioChains& audio_;
    const MessageDeck& deck_;
    platform::Timer* levelTest_;
    platform::Timer* release_;
    bool on_ = false;
    int sensitivity_ = 20;
    // The level test runs every 5 ms: one box for a keying that fails, until VOX starts over or
    // a keying succeeds.
    bool keyFailureShown_ = false;
};
