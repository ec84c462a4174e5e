#pragma once

#include <QObject>

class KeyingLine;

namespace platform {
class Timer;
}

// CW mode: each element keys the line and sounds its tone; a one-second clock releases the line
// on its second tick after the last element.
class CwKeyer : public QObject {
    Q_OBJECT
public:
    enum class Element { Dot, Dash };

    explicit CwKeyer(KeyingLine& line, QObject* parent = nullptr);

    bool isOn() const { return on_; }
    // Tells the change first, then starts or stops the release clock; off ends the last
    // element's transmission at once, as the clock would have.
    void setOn(bool on);

    int toneHz() const { return toneHz_; }
    void setToneHz(int hz) { toneHz_ = hz; }

    // Keys and sounds one element, in CW mode only. A held key repeats its element.
    void send(Element element, bool repeated);

    static constexpr int defaultToneHz = 800;
    static constexpr int dotMs = 175;
    static constexpr int dashMs = 350;

signals:
    void onChanged(bool on);

private:
    void tick();
    void releasePendingElement();

    KeyingLine& line_;
    platform::Timer* releaseClock_;
    bool on_ = false;
    int toneHz_ = defaultToneHz;
    // Starts at 1 with each element and rises once a second.
    int releaseTicks_ = 1;
    // A held key repeats: one box for the press.
    bool keyFailureShown_ = false;
};
