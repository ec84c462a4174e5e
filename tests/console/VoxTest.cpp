#include "../platform/audio/Signals.h"
#include "LevelFeed.h"
#include "StationFixture.h"
#include "console/MainWindow.h"
#include "dialogs/VoxDelayDialog.h"
#include "platform/audio/PeakMeter.h"
#include "platform/serial/Lamp.h"
#include "platform/ui/LevelBar.h"
#include "platform/ui/Timer.h"

#include <QAction>
#include <QCheckBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSlider>
#include <QTest>
#include <memory>

namespace {

using platform::PeakMeter;

const QStringList keyed {"open ttyUSB0", "RTS on"};
const QStringList released {"tone 1000 350", "tone 1000 175", "tone 1000 350", "close ttyUSB0"};

class Vox : public StationFixture {
protected:
    void SetUp() override
    {
        StationFixture::SetUp();
        startOnPort(true);
        micFeed = std::make_unique<LevelFeed>(main().micLevelBar->bar());
        messageFeed = std::make_unique<LevelFeed>(main().messageLevelBar->bar());
    }
    MainWindow& main() { return station(); }

    void micLevel(double db) { micFeed->set(db); }
    void voxOn(int position)
    {
        main().voxSlider->setValue(position);
        main().voxCheck->setChecked(true);
        log.clear();
    }
    // The log with the line raised again at every tick counted once.
    QStringList events()
    {
        QStringList result;
        for (const QString& event : log.take()) {
            if (result.isEmpty() || event != result.last())
                result.append(event);
        }
        return result;
    }

    std::unique_ptr<LevelFeed> micFeed;
    std::unique_ptr<LevelFeed> messageFeed;
};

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
        main().voxCheck->setChecked(false);
        log.clear();
    }
}

TEST_F(Vox, TheMessageLevelDecidesWhileAMessagePlays)
{
    voxOn(12);
    micLevel(-90);
    messageFeed->set(0);
    main().messagePlaying = true;
    clock.advance(5);
    EXPECT_EQ(events(), keyed);
    messageFeed->set(-60);
    micLevel(0);
    clock.advance(1000);
    EXPECT_EQ(events(), released) << "a quiet passage releases in the middle of the message";
}

TEST_F(Vox, ABarItsMeterHasNotFedIsSilence)
{
    voxOn(0);
    clock.advance(2000);
    EXPECT_EQ(events(), QStringList {}) << "the bar's first 0 keys nothing";
}

// A capture that stops delivering (a suspended source, a frozen sound server) leaves its meter on
// the last loud level: VOX must not go on keying on it.
TEST_F(Vox, AMicrophoneThatStopsDeliveringWhileLoudReleasesAfterTheDelay)
{
    voxOn(12);
    audio.feed("Default", testsignal::sine(1000, 16384, testsignal::framesOf(10)));
    clock.advance(5);
    EXPECT_EQ(events(), keyed);
    clock.advance(1000);
    EXPECT_EQ(events(), QStringList {"RTS on"}) << "held for the delay after the last block";
    EXPECT_EQ(main().micLevelBar->value(), main().micLevelBar->bar().minimum())
        << "the meter shows silence";
    clock.advance(200);
    EXPECT_EQ(events(), released);
    clock.advance(3000);
    EXPECT_EQ(events(), QStringList {}) << "nothing keys again while the capture is silent";
}

TEST_F(Vox, OffClosesAPortAnotherTriggerKeyedWithoutABeep)
{
    voxOn(0);
    QTest::mousePress(main().pttButton, Qt::LeftButton);
    EXPECT_EQ(events(), keyed);
    EXPECT_TRUE(main().voxLamp->isLit());
    main().voxCheck->setChecked(false);
    EXPECT_EQ(events(), QStringList {"close ttyUSB0"});
    EXPECT_FALSE(main().voxLamp->isLit());
    EXPECT_FALSE(main().voxTimer->isEnabled());
    EXPECT_FALSE(main().voxReleaseTimer->isEnabled());
}

TEST_F(Vox, KeyingEndsARunningRepeatLoop)
{
    main().secondsEdit->setText("20");
    main().repeatCheck->setChecked(true);
    voxOn(12);
    micLevel(-10);
    clock.advance(5);
    EXPECT_EQ(events(), keyed);
    EXPECT_FALSE(main().repeatCheck->isChecked());
    EXPECT_FALSE(main().countdownTimer->isEnabled());
}

TEST_F(Vox, APortThatCannotOpenIsReportedOnceUntilVoxStartsOver)
{
    serial.failOpen("ttyUSB0", "Device or resource busy");
    voxOn(12);
    micLevel(0);
    clock.advance(3000);
    QStringList shown = events();
    ASSERT_EQ(shown.size(), 1);
    EXPECT_TRUE(shown[0].startsWith("box Error: ")) << shown[0].toStdString();
    main().voxCheck->setChecked(false);
    voxOn(12);
    clock.advance(5);
    EXPECT_EQ(events().size(), 1) << "shown again after off and on";
}

struct DialogCase {
    const char* name;
    QString typed;
    std::function<void(VoxDelayDialog&)> close;
    int intervalAfter;
    QString storedAfter;
    bool error;
};

class VoxDelay : public Vox, public ::testing::WithParamInterface<DialogCase> { };

TEST_P(VoxDelay, AppliesOnOkAndStoresTheTextAtEveryClose)
{
    const DialogCase& c = GetParam();
    main().voxReleaseTimer->setInterval(1500);
    bool stillOpen = false;
    modals.whileOpen([&](QDialog& dialog) {
        dialog.show();
        auto& delay = static_cast<VoxDelayDialog&>(dialog);
        EXPECT_EQ(delay.delayEdit->text(), "1500");
        delay.delayEdit->setText(c.typed);
        c.close(delay);
        stillOpen = dialog.isVisible();
        dialog.hide();
    });
    main().voxDelayAction->trigger();
    EXPECT_EQ(main().voxReleaseTimer->interval(), c.intervalAfter);
    EXPECT_EQ(main().settings.value("RetardoVox"), c.storedAfter);
    const QStringList shown = events();
    EXPECT_EQ(stillOpen, c.error);
    EXPECT_EQ(shown.size(), c.error ? 2 : 1) << shown.join('|').toStdString();
}

const auto ok = [](VoxDelayDialog& d) { d.okButton->click(); };
const auto cancel = [](VoxDelayDialog& d) { d.cancelButton->click(); };
const auto closeBox = [](VoxDelayDialog& d) { d.close(); };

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
    main().englishAction->trigger();
    modals.whileOpen([](QDialog& dialog) {
        dialog.show();
        auto& delay = static_cast<VoxDelayDialog&>(dialog);
        EXPECT_EQ(delay.windowTitle(), "Vox Delay");
        EXPECT_EQ(delay.delayLabel->text(), "Vox delay time:");
        EXPECT_EQ(delay.unitLabel->text(), "milliseconds");
        EXPECT_EQ(delay.cancelButton->text(), "Cancel");
        EXPECT_EQ(delay.okButton->text(), "OK");
        dialog.hide();
    });
    main().voxDelayAction->trigger();
}

} // namespace
