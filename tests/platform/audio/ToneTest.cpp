/*
 * Checks that platform::beep hands its frequency and length, including a zero length, to the
 * installed tone service in call order.
 */
#include "EventLog.h"
#include "FakeTone.h"
#include "platform/audio/ToneService.h"

#include <gtest/gtest.h>

namespace {

TEST(beep, SoundsThroughTheInstalledToneService)
{
    EventLog log;
    FakeTone tone(log);
    platform::Tones::install(&tone);
    platform::beep(1000, 350);
    platform::beep(1000, 0);
    platform::Tones::install(nullptr);
    EXPECT_EQ(log.events(), (QStringList {"tone 1000 350", "tone 1000 0"}));
}

} // namespace
