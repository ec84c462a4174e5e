#pragma once

#include <QObject>

class KeyingLine;

namespace platform {
class Timer;
}

// The transmit time-out: counts the seconds of a transmission latched by Esc, beeps every second
// after a minute and a half of it and warns once at three minutes, while the line is keyed.
class TxTimeout : public QObject {
    Q_OBJECT
public:
    explicit TxTimeout(KeyingLine& line, QObject* parent = nullptr);

    // Starts counting from 1; a running clock goes on counting.
    void start();
    // Back to 1, stopped.
    void stop();
    bool isRunning() const;
    int seconds() const { return seconds_; }

    static constexpr int beepsAfterSeconds = 90;
    static constexpr int warningAtSeconds = 180;

private:
    void tick();

    KeyingLine& line_;
    platform::Timer* timer_;
    int seconds_ = 1;
};
