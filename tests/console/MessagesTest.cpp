#include "StationFixture.h"
#include "TestMedia.h"
#include "console/MainWindow.h"
#include "platform/serial/Lamp.h"
#include "platform/serial/PortChooser.h"
#include "platform/ui/LevelBar.h"
#include "platform/ui/Timer.h"

#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>

namespace {

const QStringList rogerBeep {"tone 1000 350", "tone 1000 175", "tone 1000 350"};

class Messages : public StationFixture {
protected:
    void SetUp() override
    {
        StationFixture::SetUp();
        startOnPort(true);
    }
    MainWindow& main() { return station(); }

    // Loads a file into a slot through its menu item, as the operator does.
    void load(int index, const QString& file)
    {
        fileDialogs.chooseNext(file);
        main().loadMessageActions[index]->trigger();
        log.clear();
    }
    QString oneSecondTone() { return TestMedia::tone("uno.wav", 1.0, 44100, 2, "pcm_s16le"); }
    bool radioOnMicrophone() { return main().radioOutput.input() == &main().micAmplifier; }
    void playToTheEnd()
    {
        for (int i = 0; i < 40 && main().messagePlaying; ++i)
            clock.advance(100);
    }
};

struct NameCase {
    const char* name;
    const char* path;
    const char* caption;
    const char* hint;
};

class ShortName : public Messages, public ::testing::WithParamInterface<NameCase> { };

TEST_P(ShortName, CaptionUpToTwelveCharactersHintAlways)
{
    const NameCase& c = GetParam();
    load(0, QString::fromUtf8(c.path));
    EXPECT_EQ(main().messageButtons[0]->text(), QString::fromUtf8(c.caption));
    EXPECT_EQ(main().messageButtons[0]->toolTip(), QString::fromUtf8(c.hint));
    EXPECT_FALSE(main().messageMissing[0]);
    EXPECT_TRUE(main().messageLoaded[0]);
}

INSTANTIATE_TEST_SUITE_P(Table, ShortName,
    ::testing::Values(NameCase {"Short", "/radio/cq_general.mp3", "cq_general", "cq_general"},
        NameCase {"Long", "/radio/llamada_de_prueba.wav", "Mensaje Uno", "llamada_de_prueba"},
        NameCase {"Thirteen", "/radio/aviso_urgente.wav", "Mensaje Uno", "aviso_urgente"},
        NameCase {"Twelve", "/radio/abcdefghijkl.wma", "abcdefghijkl", "abcdefghijkl"},
        NameCase {"FourLetterExtension", "/radio/song.flac", "song.", "song."},
        NameCase {"TwoLettersNoExtension", "/radio/ab", "", ""},
        NameCase {"AmpersandIsPlain", "/radio/a&b.mp3", "a&&b", "a&b"},
        NameCase {"MarkupIsPlain", "/radio/<i>x<i>.mp3", "<i>x<i>",
            "<p style='white-space:pre'>&lt;i&gt;x&lt;i&gt;</p>"}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(Messages, LoadingEnablesTheRepeatControlsOutsideCwMode)
{
    main().cwLamp->setLit(true);
    load(1, "/radio/cq_general.mp3");
    EXPECT_FALSE(main().repeatCheck->isEnabled());
    main().cwLamp->setLit(false);
    load(2, "/radio/cq_general.mp3");
    for (QWidget* control :
        {static_cast<QWidget*>(main().repeatCheck), static_cast<QWidget*>(main().secondsLabel),
            static_cast<QWidget*>(main().countdownLabel),
            static_cast<QWidget*>(main().secondsEdit)})
        EXPECT_TRUE(control->isEnabled());
}

TEST_F(Messages, CancelOnAnEmptySlotRestoresTheMicrophoneOnly)
{
    main().micMuteCheck->setChecked(true);
    log.clear();
    fileDialogs.cancelNext();
    main().loadMessageActions[0]->trigger();
    main().micMuteCheck->blockSignals(true);
    main().micMuteCheck->setChecked(false);
    fileDialogs.cancelNext();
    main().loadMessageActions[0]->trigger();
    EXPECT_EQ(log.take(),
        (QStringList {"open dialog Seleccionar Mensaje Uno", "open dialog Seleccionar Mensaje Uno",
            "capture start Default"}));
    EXPECT_TRUE(main().messageMissing[0]);
    EXPECT_EQ(main().messageButtons[0]->text(), "Mensaje Uno");
}

TEST_F(Messages, CancelOnALoadedSlotChangesNothing)
{
    load(0, "/radio/cq_general.mp3");
    fileDialogs.cancelNext();
    main().loadMessageActions[0]->trigger();
    EXPECT_EQ(log.take(), QStringList {"open dialog Seleccionar Mensaje Uno"});
    EXPECT_EQ(main().messageButtons[0]->text(), "cq_general");
    EXPECT_EQ(main().messageFileDialogs[0].fileName, "/radio/cq_general.mp3");
}

struct BranchCase {
    const char* name;
    int message;
    bool dtr;
    bool repeaterOnly;
    bool keyMode;
    QStringList events;
    bool focusOnButton;
};

class Branch : public Messages, public ::testing::WithParamInterface<BranchCase> { };

TEST_P(Branch, StartsTheMessageAsTheModesSay)
{
    const BranchCase& c = GetParam();
    load(c.message, oneSecondTone());
    if (c.dtr)
        main().dtrRadio->setChecked(true);
    main().playOnlyCheck->setChecked(c.repeaterOnly);
    if (c.keyMode) {
        modals.whileOpen([](QDialog&) {});
        main().keyboardCheck->setChecked(true);
    }
    // Another trigger keyed the transmitter before the message.
    main().keyTransmitter(MainWindow::KeyingOpen::Plain);
    log.clear();
    main().messageButtons[c.message]->click();
    EXPECT_EQ(log.take(), QStringList {"radio <- message"} + c.events);
    EXPECT_TRUE(main().messagePlaying);
    EXPECT_FALSE(radioOnMicrophone());
    EXPECT_EQ(main().focusWidget(),
        c.focusOnButton ? static_cast<QWidget*>(main().pttButton) : main().keyingPortChooser);
}

INSTANTIATE_TEST_SUITE_P(Table, Branch,
    ::testing::Values(BranchCase {"KeyedOnRts", 1, false, false, false, {"RTS on"}, true},
        BranchCase {"KeyedOnDtr", 1, true, false, false, {"DTR on"}, true},
        BranchCase {"RepeaterOnlyMessageOneReleasesFirst", 0, false, true, false,
            rogerBeep + QStringList {"close ttyUSB0"}, false},
        BranchCase {"RepeaterOnlyMessageTwoKeepsItKeyed", 1, false, true, false, {}, false},
        BranchCase {"KeyModeOnDtr", 2, true, false, true, {"DTR on"}, false}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(Messages, SecondPressStopsTheMessageAndRestartsTheCountdown)
{
    load(0, oneSecondTone());
    load(1, "/radio/other.wav");
    main().repeatCheck->setChecked(true);
    main().messageButtons[0]->click();
    log.clear();
    clock.advance(300);
    main().messageButtons[1]->click();
    EXPECT_EQ(log.take(), rogerBeep + QStringList({"close ttyUSB0", "radio <- mic"}));
    EXPECT_FALSE(main().messagePlaying);
    EXPECT_TRUE(radioOnMicrophone());
    EXPECT_EQ(main().messageProgressBar->value(), 0);
    EXPECT_TRUE(main().countdownTimer->isEnabled());
    EXPECT_EQ(main().repeatCounter, 1);
}

TEST_F(Messages, EndOfMessageReleasesInOrder)
{
    load(0, oneSecondTone());
    main().messageButtons[0]->click();
    EXPECT_EQ(log.take(), (QStringList {"radio <- message", "open ttyUSB0", "RTS on"}));
    playToTheEnd();
    EXPECT_EQ(log.take(), QStringList {"radio <- mic"} + rogerBeep + QStringList {"close ttyUSB0"});
    EXPECT_FALSE(main().messagePlaying);
    EXPECT_TRUE(radioOnMicrophone());
    EXPECT_EQ(main().messageProgressBar->value(), 0);
    EXPECT_NEAR(clock.nowMs(), 1000, 400) << "noticed within a tick of the real end";
}

TEST_F(Messages, MinimizedMessagesSoundCueTones)
{
    load(0, oneSecondTone());
    main().showMinimized();
    main().messageButtons[0]->click();
    EXPECT_EQ(
        log.take(), (QStringList {"radio <- message", "tone 1000 50", "open ttyUSB0", "RTS on"}));
    playToTheEnd();
    EXPECT_EQ(log.take(),
        QStringList {"radio <- mic"} + rogerBeep
            + QStringList({"close ttyUSB0", "tone 1000 50", "tone 1000 50"}));
}

TEST_F(Messages, EndWithRepeatOnStopsTheMicrophoneUntilTheRelease)
{
    load(0, oneSecondTone());
    main().repeatCheck->setChecked(true);
    main().messageButtons[0]->click();
    log.clear();
    playToTheEnd();
    EXPECT_EQ(log.take(),
        QStringList({"capture stop Default", "radio <- mic"}) + rogerBeep
            + QStringList({"close ttyUSB0", "capture start Default"}));
    EXPECT_TRUE(main().countdownTimer->isEnabled());
}

class HostileFile : public Messages,
                    public ::testing::WithParamInterface<TestMedia::HostileFile> { };

TEST_P(HostileFile, EndsInTheErrorReleasedOnTheMicrophone)
{
    load(0, GetParam().make());
    main().messageButtons[0]->click();
    const QStringList events = log.take();
    ASSERT_EQ(events.size(), 6) << events.join(" | ").toStdString();
    EXPECT_EQ(events.mid(0, 5),
        (QStringList {
            "radio <- message", "open ttyUSB0", "RTS on", "close ttyUSB0", "radio <- mic"}));
    EXPECT_TRUE(events[5].startsWith("box Error: ")) << events[5].toStdString();
    EXPECT_FALSE(main().messagePlaying);
    EXPECT_TRUE(radioOnMicrophone());
    EXPECT_FALSE(main().txLamp->isLit());
    clock.advance(5000);
    EXPECT_EQ(log.take(), QStringList()) << "nothing keyed afterwards";
}

INSTANTIATE_TEST_SUITE_P(Table, HostileFile, ::testing::ValuesIn(TestMedia::hostileFiles()),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(Messages, MissingFileOffersTheDialogThenWarnsInTheLanguage)
{
    main().englishAction->setChecked(true);
    fileDialogs.cancelNext();
    main().messageButtons[2]->click();
    EXPECT_EQ(log.take(),
        (QStringList {"radio <- message", "open dialog Seleccionar Mensaje Tres",
            "box Error: Before load audio file for Message Three.", "radio <- mic"}));
    EXPECT_TRUE(radioOnMicrophone());
    EXPECT_EQ(main().countdownLabel->text(), "0");
}

TEST_F(Messages, ChoosingTheMissingFilePlaysItInTheSamePress)
{
    fileDialogs.chooseNext(oneSecondTone());
    main().messageButtons[1]->click();
    EXPECT_EQ(log.take(),
        (QStringList {
            "radio <- message", "open dialog Seleccionar Mensaje Dos", "open ttyUSB0", "RTS on"}));
    EXPECT_TRUE(main().messagePlaying);
}

TEST_F(Messages, KeyDownOrBackgroundClickStopsAKeyedMessageAndReleasesWithoutRogerBeep)
{
    load(0, oneSecondTone());
    main().latchCheck->setChecked(true); // no key up or mouse up releases afterwards
    for (const auto& interrupt : std::initializer_list<std::function<void()>> {
             [this] {
                 QKeyEvent key(QEvent::KeyPress, Qt::Key_A, Qt::NoModifier, "a");
                 QApplication::sendEvent(main().secondsEdit, &key);
             },
             [this] { main().onBackgroundPressed(); }}) {
        main().messageButtons[0]->click();
        clock.advance(300);
        log.clear();
        interrupt();
        EXPECT_EQ(log.take(), (QStringList {"close ttyUSB0", "radio <- mic"}));
        EXPECT_FALSE(main().messagePlaying);
        EXPECT_TRUE(radioOnMicrophone());
        EXPECT_FALSE(main().txLamp->isLit());
    }
}

TEST_F(Messages, MessageChosenInItsDialogIsKeyedOnTheMessageChain)
{
    load(0, oneSecondTone());
    main().messageButtons[0]->click();
    fileDialogs.chooseNext(oneSecondTone());
    // The playing message ends while the operator looks for the file of message 2.
    modalLoop.whileNextOpen([this] { playToTheEnd(); });
    log.clear();
    main().messageButtons[1]->click();
    EXPECT_EQ(log.take(),
        QStringList({"open dialog Seleccionar Mensaje Dos", "radio <- mic"}) + rogerBeep
            + QStringList({"close ttyUSB0", "radio <- message", "open ttyUSB0", "RTS on"}));
    EXPECT_FALSE(radioOnMicrophone());
}

TEST_F(Messages, MicrophoneThatCannotStartEndsTheMessageOnce)
{
    load(0, oneSecondTone());
    main().messageButtons[0]->click();
    main().micMuteCheck->setChecked(true);
    audio.failToOpen("Default");
    main().micMuteCheck->blockSignals(true);
    main().micMuteCheck->setChecked(false);
    log.clear();
    clock.advance(3000);
    const QStringList events = log.take();
    EXPECT_EQ(events.filter("box ").size(), 1) << events.join(" | ").toStdString();
    EXPECT_FALSE(main().messagePlaying);
    EXPECT_EQ(main().messageProgressBar->value(), 0);
    EXPECT_TRUE(radioOnMicrophone());
    EXPECT_FALSE(main().txLamp->isLit());
}

TEST_F(Messages, MessageThatCannotOpenThePortLeavesTheRadioOnTheMicrophone)
{
    load(0, oneSecondTone());
    serial.failOpen("ttyUSB0", "Device or resource busy");
    main().messageButtons[0]->click();
    EXPECT_TRUE(radioOnMicrophone());
    EXPECT_FALSE(main().messagePlaying);
}

TEST_F(Messages, InterruptingAnUnkeyedMessageLeavesAnotherTriggersTransmission)
{
    load(1, oneSecondTone());
    main().playOnlyCheck->setChecked(true);
    main().keyTransmitter(MainWindow::KeyingOpen::Plain);
    main().messageButtons[1]->click();
    log.clear();
    main().onBackgroundPressed();
    EXPECT_EQ(log.take(), QStringList {"radio <- mic"});
    EXPECT_TRUE(main().txLamp->isLit());
}

} // namespace
