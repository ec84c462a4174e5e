/*
 * Tests VOX on a station started with startOnPort(true), driving the microphone and message level
 * meters through LevelFeed objects and advancing the fake clock. voxOn sets the sensitivity
 * slider, checks the box and clears the log. events() collapses runs of identical entries, since
 * the line is raised again at every tick while held. Tests check each slider position's
 * thresholds, the message level while a message plays, a meter never fed or no longer fed, VOX off
 * with another trigger keyed, the repeat loop, a failed port, and the delay dialog's buttons and
 * captions.
 */
#include "../platform/audio/Signals.h"
#include "LevelFeed.h"
#include "StationFixture.h"
#include "TestMedia.h"
#include "platform/audio/PeakMeter.h"
#include "platform/ui/LevelBar.h"
#include "platform/serial/Lamp.h"
#include "station/Station.h"

#include <QAction>
#include <QCheckBox>
#include <QDialog>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSlider>
#include <QTest>
#include <memory>
#include <stdexcept>

namespace {

using platform::PeakMeter;

const QStringList keyed {"open ttyUSB0", "RTS on"};
// What a VOX release logs: the three roger-beep tones, then the close.
const QStringList released {"tone 1000 350", "tone 1000 175", "tone 1000 350", "close ttyUSB0"};

class Vox : public StationFixture {
protected:
    void SetUp() override
    {
        StationFixture::SetUp();
        startOnPort(true);
        micFeed = std::make_unique<LevelFeed>(station().audio().microphoneLevel());
        messageFeed = std::make_unique<LevelFeed>(station().audio().messageLevel());
    }
    void micLevel(double db) { micFeed->set(db); }
    void voxOn(int position)
    {
        ui().voxSlider->setValue(position);
        ui().voxCheck->setChecked(true);
        log.clear();
    }
    // The log with the line raised again at every tick counted once.
    QStringList events()
    {
        QStringList result;
        for (const QString& event : log.take()) {
            // Only adjacent repeats are dropped: released + keyed keeps both lists whole.
            if (result.isEmpty() || event != result.last())
                result.append(event);
        }
        return result;
    }

    std::unique_ptr<LevelFeed> micFeed;
    std::unique_ptr<LevelFeed> messageFeed;
};

// A control of a dialog, by its object name.
template <class Control> Control& child(QDialog& dialog, const char* name)
{
    auto* control = dialog.findChild<Control*>(name);
    // Throwing names the missing control in the failure instead of dereferencing a null pointer.
    if (!control)
        throw std::runtime_error(std::string("no ") + name + " in the dialog");
    return *control;
}

// For one slider position: the level that keys the line, and the level that keeps it held.
struct Thresholds {
    int keyDb;
    int holdDb;
};

// By slider position, 0 at the top.
const Thresholds thresholds[21] = {{0, 1}, {-1, 0}, {-2, -1}, {-3, -2}, {-4, -3}, {-5, -4},
    {-6, -5}, {-7, -6}, {-8, -7}, {-9, -8}, {-10, -9}, {-20, -10}, {-30, -20}, {-40, -30},
    {-50, -40}, {-60, -50}, {-70, -60}, {-80, -70}, {-90, -80}, {-95, -90}, {-100, -95}};

TEST_F(Vox, EveryPositionKeysHoldsAndReleasesAtItsThresholds)
{
    for (int p = 0; p <= 20; ++p) {
        SCOPED_TRACE(p);
        const Thresholds t = thresholds[p];
        voxOn(p);
        // For position 11, with key -20 dB and hold -10 dB: -20.01 keys nothing and -20 keys.
        const double belowKey = t.keyDb - 0.01;
        // The bar never reads below the meter's silence, where the two most sensitive
        // positions key at every tick.
        if (belowKey >= PeakMeter::silenceLevel) {
            micLevel(belowKey);
            clock.advance(5);
            EXPECT_EQ(events(), QStringList {});
        }
        micLevel(t.keyDb);
        clock.advance(5);
        EXPECT_EQ(events(), keyed);

        // Continuing that example, -10 then -10.01 keep the line raised for 1990 ms; 5 ms later it
        // releases and, since -10.01 is above the -20 key threshold, keys at once again.
        micLevel(t.holdDb);
        clock.advance(995);
        const double belowHold = t.holdDb - 0.01;
        micLevel(belowHold);
        clock.advance(995);
        EXPECT_EQ(events(), QStringList {"RTS on"}) << "held for a whole delay past the key";
        if (belowHold >= PeakMeter::silenceLevel) {
            clock.advance(5);
            EXPECT_EQ(events(), released + keyed) << "released after the delay, keyed again";
        }

        if (belowKey >= PeakMeter::silenceLevel) {
            micLevel(belowKey);
            clock.advance(1000);
            EXPECT_EQ(events(), released);
            clock.advance(3000);
            EXPECT_EQ(events(), QStringList {}) << "later releases do nothing";
        }
        // Off and a cleared log between positions, so each position starts released.
        ui().voxCheck->setChecked(false);
        log.clear();
    }
}

TEST_F(Vox, TheMessageLevelDecidesWhileAMessagePlays)
{
    // A message of three seconds of silence, in "Solo Rep.": it keys nothing itself.
    fileDialogs.chooseNext(TestMedia::file("silencio.wav",
        {"-f", "lavfi", "-i", "anullsrc=r=44100:cl=stereo:d=3", "-c:a", "pcm_s16le"}));
    ui().loadMessageActions[1]->trigger();
    ui().playOnlyCheck->setChecked(true);
    ui().messageButtons[1]->click();
    ASSERT_TRUE(station().messages().isPlaying());
    // Position 12 keys at -30 dB: the microphone at -90 alone would not key, so the keying comes
    // from the message at 0 dB.
    voxOn(12);
    micLevel(-90);
    messageFeed->set(0);
    clock.advance(5);
    EXPECT_EQ(events(), keyed);
    messageFeed->set(-60);
    micLevel(0);
    clock.advance(1000);
    EXPECT_EQ(events(), released) << "a quiet passage releases in the middle of the message";
}

TEST_F(Vox, ABarItsMeterHasNotFedIsSilence)
{
    // Position 0 keys at 0 dB, the value an unfed bar shows.
    voxOn(0);
    clock.advance(2000);
    EXPECT_EQ(events(), QStringList {}) << "the bar's first 0 keys nothing";
}

// A capture that stops delivering (a suspended source, a frozen sound server) leaves its meter on
// the last loud level: VOX must not go on keying on it.
TEST_F(Vox, AMicrophoneThatStopsDeliveringWhileLoudReleasesAfterTheDelay)
{
    voxOn(12);
    // A single 10 ms block, then nothing more from the capture.
    audio.feed("Default", testsignal::sine(1000, 16384, testsignal::framesOf(10)));
    clock.advance(5);
    EXPECT_EQ(events(), keyed);
    clock.advance(1000);
    EXPECT_EQ(events(), QStringList {"RTS on"}) << "held for the delay after the last block";
    EXPECT_EQ(ui().micLevelBar->value(), ui().micLevelBar->bar().minimum())
        << "the meter shows silence";
    clock.advance(200);
    // The release comes 1200 ms after the block, with the meter already reading silence.
    EXPECT_EQ(events(), released);
    clock.advance(3000);
    EXPECT_EQ(events(), QStringList {}) << "nothing keys again while the capture is silent";
}

TEST_F(Vox, OffClosesAPortAnotherTriggerKeyedWithoutABeep)
{
    voxOn(0);
    // The PTT button keys with VOX on, and the VOX lamp lights.
    QTest::mousePress(ui().pttButton, Qt::LeftButton);
    EXPECT_EQ(events(), keyed);
    EXPECT_TRUE(ui().voxLamp->isLit());
    ui().voxCheck->setChecked(false);
    EXPECT_EQ(events(), QStringList {"close ttyUSB0"});
    EXPECT_FALSE(ui().voxLamp->isLit());
    micLevel(0);
    // With VOX off, a loud microphone and a keyed line must produce nothing over three seconds.
    station().keyingLine().key();
    log.clear();
    clock.advance(3000);
    EXPECT_EQ(events(), QStringList {}) << "VOX off neither keys nor releases";
}

TEST_F(Vox, KeyingEndsARunningRepeatLoop)
{
    ui().secondsEdit->setText("20");
    ui().repeatCheck->setChecked(true);
    voxOn(12);
    // Position 12 keys at -30 dB, so -10 dB keys on the next tick.
    micLevel(-10);
    clock.advance(5);
    EXPECT_EQ(events(), keyed);
    EXPECT_FALSE(ui().repeatCheck->isChecked());
    EXPECT_FALSE(station().repeatLoop().isCountingDown());
}

TEST_F(Vox, APortThatCannotOpenIsReportedOnceUntilVoxStartsOver)
{
    serial.failOpen("ttyUSB0", "Device or resource busy");
    voxOn(12);
    micLevel(0);
    // Three seconds of loud input would try to key many times; only one box may come of it.
    clock.advance(3000);
    QStringList shown = events();
    ASSERT_EQ(shown.size(), 1);
    EXPECT_TRUE(shown[0].startsWith("box Error: ")) << shown[0].toStdString();
    ui().voxCheck->setChecked(false);
    voxOn(12);
    clock.advance(5);
    EXPECT_EQ(events().size(), 1) << "shown again after off and on";
}

struct DialogCase {
    const char* name;
    // The text typed into the delay field before the dialog is closed.
    QString typed;
    std::function<void(QDialog&)> close;
    int intervalAfter;
    // The value expected under "RetardoVox" in the settings store after the dialog closes.
    QString storedAfter;
    // Whether the close leaves the dialog open and one more event in the log.
    bool error;
};

class VoxDelay : public Vox, public ::testing::WithParamInterface<DialogCase> { };

TEST_P(VoxDelay, AppliesOnOkAndStoresTheTextAtEveryClose)
{
    const DialogCase& c = GetParam();
    // A known delay beforehand, so the edit must show 1500 and unapplied closes must keep it.
    station().vox().setDelayMs(1500);
    bool stillOpen = false;
    // The callback runs while the dialog is open; stillOpen records whether the close left it
    // visible, and hide then ends it either way.
    modals.whileOpen([&](QDialog& dialog) {
        dialog.show();
        QLineEdit& delayEdit = child<QLineEdit>(dialog, "delayEdit");
        EXPECT_EQ(delayEdit.text(), "1500");
        delayEdit.setText(c.typed);
        c.close(dialog);
        stillOpen = dialog.isVisible();
        dialog.hide();
    });
    ui().voxDelayAction->trigger();
    EXPECT_EQ(station().vox().delayMs(), c.intervalAfter);
    EXPECT_EQ(station().settings().store().value("RetardoVox"), c.storedAfter);
    const QStringList shown = events();
    EXPECT_EQ(stillOpen, c.error);
    EXPECT_EQ(shown.size(), c.error ? 2 : 1) << shown.join('|').toStdString();
}

const auto ok = [](QDialog& d) { child<QPushButton>(d, "okButton").click(); };
const auto cancel = [](QDialog& d) { child<QPushButton>(d, "cancelButton").click(); };
const auto closeBox = [](QDialog& d) { d.close(); };

// Tracing the table: Ok with "0" sets 1000 ms while storing "0"; Ok with empty or too large text
// keeps 1500, stores "" and leaves the dialog open; Cancel and the close box keep 1500 but still
// store the typed text.
INSTANTIATE_TEST_SUITE_P(Dialog, VoxDelay,
    ::testing::Values(DialogCase {"Ok", "250", ok, 250, "250", false},
        DialogCase {"Cancel", "250", cancel, 1500, "250", false},
        DialogCase {"CloseBox", "250", closeBox, 1500, "250", false},
        DialogCase {"CancelEmptyRemovesTheKey", "", cancel, 1500, "", false},
        DialogCase {"OkEmpty", "", ok, 1500, "", true},
        DialogCase {"OkZeroMeansOneSecond", "0", ok, 1000, "0", false},
        DialogCase {"OkTooLarge", "2147483648", ok, 1500, "", true}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(Vox, DialogCaptionsFollowTheLanguage)
{
    // Switching to English first, so every caption below must be the English one.
    ui().englishAction->trigger();
    modals.whileOpen([](QDialog& dialog) {
        dialog.show();
        EXPECT_EQ(dialog.windowTitle(), "Vox Delay");
        EXPECT_EQ(child<QLabel>(dialog, "delayLabel").text(), "Vox delay time:");
        EXPECT_EQ(child<QLabel>(dialog, "unitLabel").text(), "milliseconds");
        EXPECT_EQ(child<QPushButton>(dialog, "cancelButton").text(), "Cancel");
        EXPECT_EQ(child<QPushButton>(dialog, "okButton").text(), "OK");
        dialog.hide();
    });
    ui().voxDelayAction->trigger();
}

} // namespace
