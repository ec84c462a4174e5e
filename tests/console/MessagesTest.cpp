#include "StationFixture.h"
#include "TestMedia.h"
#include "console/VexolanProyectoSeguridad.h"
#include "platform/serial/ComComboBox.h"
#include "platform/serial/ComLed.h"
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
    TFormularioPrincipal& main() { return station(); }

    // Loads a file into a slot through its menu item, as the operator does.
    void load(int index, const QString& file)
    {
        fileDialogs.chooseNext(file);
        main().messageSlot(index).loadItem->trigger();
        log.clear();
    }
    QString oneSecondTone() { return TestMedia::tone("uno.wav", 1.0, 44100, 2, "pcm_s16le"); }
    bool radioOnMicrophone() { return main().ALAudioOut1.input() == &main().ALAmplifier1; }
    void playToTheEnd()
    {
        for (int i = 0; i < 40 && main().MessagePlaying; ++i)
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
    EXPECT_EQ(main().Mensaje1->text(), QString::fromUtf8(c.caption));
    EXPECT_EQ(main().Mensaje1->toolTip(), QString::fromUtf8(c.hint));
    EXPECT_FALSE(main().MessageMissing[0]);
    EXPECT_TRUE(main().MessageLoaded[0]);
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
    main().ComLed2->setLit(true);
    load(1, "/radio/cq_general.mp3");
    EXPECT_FALSE(main().RepetirOn->isEnabled());
    main().ComLed2->setLit(false);
    load(2, "/radio/cq_general.mp3");
    for (QWidget* control :
        {static_cast<QWidget*>(main().RepetirOn), static_cast<QWidget*>(main().Label2),
            static_cast<QWidget*>(main().Label3), static_cast<QWidget*>(main().EditSegundos)})
        EXPECT_TRUE(control->isEnabled());
}

TEST_F(Messages, CancelOnAnEmptySlotRestoresTheMicrophoneOnly)
{
    main().CheckBox4->setChecked(true);
    log.clear();
    fileDialogs.cancelNext();
    main().CargarMensajeUno1->trigger();
    main().CheckBox4->blockSignals(true);
    main().CheckBox4->setChecked(false);
    fileDialogs.cancelNext();
    main().CargarMensajeUno1->trigger();
    EXPECT_EQ(log.take(),
        (QStringList {"open dialog Seleccionar Mensaje Uno", "open dialog Seleccionar Mensaje Uno",
            "capture start Default"}));
    EXPECT_TRUE(main().MessageMissing[0]);
    EXPECT_EQ(main().Mensaje1->text(), "Mensaje Uno");
}

TEST_F(Messages, CancelOnALoadedSlotChangesNothing)
{
    load(0, "/radio/cq_general.mp3");
    fileDialogs.cancelNext();
    main().CargarMensajeUno1->trigger();
    EXPECT_EQ(log.take(), QStringList {"open dialog Seleccionar Mensaje Uno"});
    EXPECT_EQ(main().Mensaje1->text(), "cq_general");
    EXPECT_EQ(main().OpenDialog1.FileName, "/radio/cq_general.mp3");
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
        main().DTRButton->setChecked(true);
    main().CheckBox3->setChecked(c.repeaterOnly);
    if (c.keyMode) {
        modals.whileOpen([](QDialog&) {});
        main().CheckBoxTecla->setChecked(true);
    }
    // Another trigger keyed the transmitter before the message.
    main().KeyTransmitter(TFormularioPrincipal::KeyingOpen::Plain);
    log.clear();
    main().messageSlot(c.message).button->click();
    EXPECT_EQ(log.take(), c.events);
    EXPECT_TRUE(main().MessagePlaying);
    EXPECT_FALSE(radioOnMicrophone());
    EXPECT_EQ(main().focusWidget(),
        c.focusOnButton ? static_cast<QWidget*>(main().Button1) : main().ComComboBox1);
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
    main().RepetirOn->setChecked(true);
    main().Mensaje1->click();
    log.clear();
    clock.advance(300);
    main().Mensaje2->click();
    EXPECT_EQ(log.take(), rogerBeep + QStringList {"close ttyUSB0"});
    EXPECT_FALSE(main().MessagePlaying);
    EXPECT_TRUE(radioOnMicrophone());
    EXPECT_EQ(main().ILProgressBar1->value(), 0);
    EXPECT_TRUE(main().Timer5->isEnabled());
    EXPECT_EQ(main().RepeatCounter, 1);
}

TEST_F(Messages, EndOfMessageReleasesInOrder)
{
    load(0, oneSecondTone());
    main().Mensaje1->click();
    EXPECT_EQ(log.take(), (QStringList {"open ttyUSB0", "RTS on"}));
    playToTheEnd();
    EXPECT_EQ(log.take(), rogerBeep + QStringList {"close ttyUSB0"});
    EXPECT_FALSE(main().MessagePlaying);
    EXPECT_TRUE(radioOnMicrophone());
    EXPECT_EQ(main().ILProgressBar1->value(), 0);
    EXPECT_NEAR(clock.nowMs(), 1000, 400) << "noticed within a tick of the real end";
}

TEST_F(Messages, MinimizedMessagesSoundCueTones)
{
    load(0, oneSecondTone());
    main().showMinimized();
    main().Mensaje1->click();
    EXPECT_EQ(log.take(), (QStringList {"tone 1000 50", "open ttyUSB0", "RTS on"}));
    playToTheEnd();
    EXPECT_EQ(
        log.take(), rogerBeep + QStringList({"close ttyUSB0", "tone 1000 50", "tone 1000 50"}));
}

TEST_F(Messages, EndWithRepeatOnStopsTheMicrophoneUntilTheRelease)
{
    load(0, oneSecondTone());
    main().RepetirOn->setChecked(true);
    main().Mensaje1->click();
    log.clear();
    playToTheEnd();
    EXPECT_EQ(log.take(),
        QStringList({"capture stop Default"}) + rogerBeep
            + QStringList({"close ttyUSB0", "capture start Default"}));
    EXPECT_TRUE(main().Timer5->isEnabled());
}

TEST_F(Messages, UnplayableFileEndsReleasedOnTheMicrophone)
{
    load(0, TestMedia::bytes("roto.mp3", QByteArray(3000, '\x5a')));
    main().Mensaje1->click();
    const QStringList events = log.take();
    ASSERT_EQ(events.size(), 4);
    EXPECT_EQ(events.mid(0, 3), (QStringList {"open ttyUSB0", "RTS on", "close ttyUSB0"}));
    EXPECT_TRUE(events[3].startsWith("box Error: ")) << events[3].toStdString();
    EXPECT_FALSE(main().MessagePlaying);
    EXPECT_TRUE(radioOnMicrophone());
    EXPECT_FALSE(main().ComLed1->isLit());
}

TEST_F(Messages, MissingFileOffersTheDialogThenWarnsInTheLanguage)
{
    main().Ingls1->setChecked(true);
    fileDialogs.cancelNext();
    main().Mensaje3->click();
    EXPECT_EQ(log.take(),
        (QStringList {"open dialog Seleccionar Mensaje Tres",
            "box Error: Before load audio file for Message Three."}));
    EXPECT_TRUE(radioOnMicrophone());
    EXPECT_EQ(main().Label3->text(), "0");
}

TEST_F(Messages, ChoosingTheMissingFilePlaysItInTheSamePress)
{
    fileDialogs.chooseNext(oneSecondTone());
    main().Mensaje2->click();
    EXPECT_EQ(log.take(),
        (QStringList {"open dialog Seleccionar Mensaje Dos", "open ttyUSB0", "RTS on"}));
    EXPECT_TRUE(main().MessagePlaying);
}

TEST_F(Messages, KeyDownOrBackgroundClickStopsTheMessageAndGivesTheRadioTheMicrophone)
{
    load(0, oneSecondTone());
    for (const auto& interrupt : std::initializer_list<std::function<void()>> {
             [this] {
                 QKeyEvent key(QEvent::KeyPress, Qt::Key_A, Qt::NoModifier, "a");
                 QApplication::sendEvent(main().EditSegundos, &key);
             },
             [this] { main().FormMouseDown(); }}) {
        main().Mensaje1->click();
        clock.advance(300);
        interrupt();
        EXPECT_FALSE(main().MessagePlaying);
        EXPECT_TRUE(radioOnMicrophone());
        EXPECT_TRUE(main().ComLed1->isLit()) << "neither keys nor releases";
        main().ReleaseTransmitter(TFormularioPrincipal::RogerBeep::None);
    }
}

} // namespace
