#pragma once

#include "PrivatePulse.h"
#include "platform/audio/PulseAudioBackend.h"

#include <gtest/gtest.h>
#include <memory>

// A private sound server with the real backend installed on it.
class PulseFixture : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_EQ(pulse.failure(), "");
        backend = std::make_unique<platform::PulseAudioBackend>();
        platform::AudioBackends::install(backend.get());
    }
    void TearDown() override { platform::AudioBackends::install(nullptr); }

    PrivatePulse pulse;
    std::unique_ptr<platform::PulseAudioBackend> backend;
};
