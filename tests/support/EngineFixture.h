#pragma once

#include "StationFixture.h"
#include "station/Station.h"

// The station's engines alone, on the fake platform, without any window: keying ttyUSB0.
class EngineFixture : public StationFixture {
protected:
    void SetUp() override
    {
        StationFixture::SetUp();
        serial.setPorts({QStringLiteral("ttyUSB0")});
        engines = std::make_unique<Station>();
        line().port().setPort(QStringLiteral("ttyUSB0"));
        // As the main window's creation does: the streams that always run.
        engines->audio().startMicrophone();
        engines->audio().openRadioOutput();
        log.clear();
    }

    KeyingLine& line() { return engines->keyingLine(); }
    // Roger beep, Morse K.
    static inline const QStringList rogerBeep {"tone 1000 350", "tone 1000 175", "tone 1000 350"};
};
