#pragma once

#include "station/TuneWorker.h"

#include <QObject>

class KeyingLine;

// "TUNE": keys the line for tuning, with a carrier of fifty minutes on the RTS line; its end
// releases without the roger beep.
class TuneCarrier : public QObject {
    Q_OBJECT
public:
    explicit TuneCarrier(KeyingLine& line, QObject* parent = nullptr);

    bool isOn() const { return on_; }
    // The carrier's tone sounds.
    bool isSounding() const { return worker_.sounding(); }
    // On keys the line; when that fails, nothing is keyed and TUNE stays off.
    void setOn(bool on);

signals:
    void onChanged(bool on);

private:
    void start();

    KeyingLine& line_;
    TuneWorker worker_;
    bool on_ = false;
};
