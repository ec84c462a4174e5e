#pragma once

#include <QObject>
#include <memory>

namespace platform {

class TimerEngine;

// A window's timer. Enabling an enabled timer changes nothing; disabling and enabling restarts
// the full interval; changing the interval of a running timer restarts it; an interval <= 0
// never fires.
class Timer : public QObject {
    Q_OBJECT
public:
    Timer(int intervalMs, bool enabled, QObject* parent = nullptr);
    ~Timer() override;

    bool isEnabled() const { return enabled_; }
    void setEnabled(bool enabled);
    int interval() const { return intervalMs_; }
    void setInterval(int intervalMs);

signals:
    void timeout();

private:
    void restart();

    std::unique_ptr<TimerEngine> engine_;
    int intervalMs_;
    bool enabled_;
};

} // namespace platform
