/*
 * Checks that StationSettings turns each stored line of Config.cfg into a typed value, and that
 * save writes changed values back in the same stored text. Each test first puts a whole file in
 * place through the fixture's writeFile, then loads it, so the test starts from exactly the text
 * it gives. The write test then changes values through the setters and compares the saved file
 * byte for byte.
 */
#include "StationFixture.h"
#include "station/StationSettings.h"

// The typed settings over the stored lines: what each stored text reads as, and what each value
// writes, byte for byte as the earlier runs wrote it.

namespace {

class Settings : public StationFixture {
protected:
    // Writes the bytes as Config.cfg, loads them, and returns the same settings object so a call
    // can be chained, as in read(...).language().
    StationSettings& read(const QByteArray& file)
    {
        writeFile("Config.cfg", file);
        settings.load();
        return settings;
    }
    StationSettings settings;
};

TEST_F(Settings, ReadsEachStoredTextAsTheConsoleTakesIt)
{
    using Slider = StationSettings::Slider;
    using Switch = StationSettings::Switch;
    // The lines end in CRLF. Mic=x has no number, RBeep=2 is a number other than 1, Cruze=yes is
    // not 1, and PortOp=rts is in lower case; each of these reads differently from how its text
    // might suggest.
    read("Ingles=1\r\nVox=7\r\nMic=x\r\nRBeep=2\r\nNoise=1\r\nCruze=yes\r\nPortOp=rts\r\n"
         "RetardoVox=250\r\nPTTexSet=RTS\r\nPTTex=1\r\nAudioIn=USB Mic\r\n");
    EXPECT_EQ(settings.language(), Language::English);
    EXPECT_EQ(settings.sliderPosition(Slider::VoxSensitivity), 7);
    EXPECT_EQ(settings.sliderPosition(Slider::MicrophoneGain), std::nullopt) << "no number";
    EXPECT_EQ(settings.sliderPosition(Slider::MessageGain), std::nullopt) << "not stored";
    EXPECT_EQ(settings.rogerBeep(), false) << "a number, but not 1";
    EXPECT_EQ(settings.switchOn(Switch::NoiseClear), true);
    EXPECT_EQ(settings.switchOn(Switch::Monitor), false) << "anything but 1 is off";
    EXPECT_EQ(settings.switchOn(Switch::PttLatch), std::nullopt);
    // The lower-case rts does not select RTS, so the keying line falls back to DTR.
    EXPECT_EQ(settings.keyingLine(), platform::OutputLine::Dtr) << "only \"RTS\" is RTS";
    EXPECT_EQ(settings.voxDelayMs(), 250);
    EXPECT_EQ(settings.switchSupplyLine(), platform::OutputLine::Rts);
    EXPECT_TRUE(settings.externalSwitchOn());
    EXPECT_EQ(settings.device(AudioDevice::Microphone), "USB Mic");
    // A device with no stored line reads as an empty name, not as unset.
    EXPECT_EQ(settings.device(AudioDevice::Monitor), "");
}

TEST_F(Settings, LanguageIsUnsetUnlessZeroOrOne)
{
    // These are three cases: an empty file, a number other than 0 or 1, and an empty value. All
    // three leave the language unset.
    for (const char* stored : {"", "Ingles=2\r\n", "Ingles=\r\n"})
        EXPECT_EQ(read(stored).language(), std::nullopt) << stored;
    EXPECT_EQ(read("INGLES=0\r\n").language(), Language::Spanish) << "names ignore case";
}

TEST_F(Settings, WritesTheValuesAsEarlierRunsDid)
{
    // After the changes below, the saved text has no Port line once the keying port is set to an
    // empty QString, and PTT becomes 0.
    read("Port=ttyUSB0\r\nPTT=1\r\n");
    settings.setSwitch(StationSettings::Switch::PttLatch, false);
    settings.setKeyingLine(platform::OutputLine::Rts);
    settings.setKeyingPort(QString());
    settings.setSliderPosition(StationSettings::Slider::MessageGain, 13);
    settings.setRogerBeep(true);
    settings.setLanguage(Language::English);
    // The delay is stored as the given text, so the leading zero of 0150 stays.
    settings.setVoxDelayText(QStringLiteral("0150"));
    settings.save();
    // In this case the PTT line that was kept comes first, and the new lines follow in the order
    // the setters ran.
    EXPECT_EQ(readFile("Config.cfg"),
        "PTT=0\r\nPortOp=RTS\r\nMsg=13\r\nRBeep=1\r\nIngles=1\r\nRetardoVox=0150\r\n");
}

} // namespace
