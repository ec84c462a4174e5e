#pragma once

#include "EventLog.h"
#include "platform/audio/ToneService.h"

// Tones that log "tone <frequency> <duration>" and return at once.
class FakeTone final : public platform::ToneService {
public:
    explicit FakeTone(EventLog& log) : log_(log) { }
    void beep(int frequencyHz, int durationMs) override;

private:
    EventLog& log_;
};
