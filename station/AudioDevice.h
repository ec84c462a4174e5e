#pragma once

// The station's four audio devices.
enum class AudioDevice {
    Microphone, // the microphone chain's capture
    Radio, // the output into the radio's audio input
    Receive, // the radio's receive audio
    Monitor, // where the receive audio is heard
};
