// Binds the main window's controls, menu items and timers to their handlers, each inside the
// error guard.
#include "console/MainWindow.h"

#include "platform/ui/ErrorGuard.h"
#include "platform/ui/Timer.h"

#include <QAbstractButton>
#include <QAction>
#include <QCheckBox>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QSlider>

namespace {

using Handler = void (MainWindow::*)();

} // namespace

// Every connection goes through platform::connectGuarded, so each handler below runs inside the
// error guard.
void MainWindow::bindHandlers()
{
    // Runs the handler, inside the guard, whatever the signal carries.
    const auto bind = [this](auto* sender, auto signal, Handler handler) {
        platform::connectGuarded(
            sender, signal, this, [this, handler](auto&&...) { (this->*handler)(); });
    };
    // clicked is emitted by the operator's click and by click() from code, but not by setChecked.
    const auto onClick = [&](QAbstractButton* button, Handler handler) {
        bind(button, &QAbstractButton::clicked, handler);
    };
    // Check boxes run their handler on every change of state, by the operator or by code.
    const auto onToggle = [&](QAbstractButton* box, Handler handler) {
        bind(box, &QAbstractButton::toggled, handler);
    };
    // Radio buttons run theirs when they become checked.
    const auto onChecked = [this](QAbstractButton* radio, Handler handler) {
        platform::connectGuarded(
            radio, &QAbstractButton::toggled, this, [this, handler](bool checked) {
                if (checked)
                    (this->*handler)();
            });
    };
    // triggered's checked flag is dropped, so a checkable item's handler must read the item's
    // state itself.
    const auto onTriggered
        = [&](QAction* item, Handler handler) { bind(item, &QAction::triggered, handler); };
    const auto onTimer = [&](platform::Timer* timer, Handler handler) {
        bind(timer, &platform::Timer::timeout, handler);
    };
    // valueChanged fires on every step and also on setValue from code; the new value is dropped,
    // so the handler reads the slider.
    const auto onSlider
        = [&](QSlider* slider, Handler handler) { bind(slider, &QSlider::valueChanged, handler); };

    onClick(pttButton, &MainWindow::onPttButtonClicked);
    onChecked(rtsRadio, &MainWindow::onRtsRadioToggled);
    onChecked(dtrRadio, &MainWindow::onDtrRadioToggled);
    // Because these are bound to toggled, unchecking a box in code also runs its handler, as when
    // switching CW mode on unchecks latch, keyboard, play-only, repeat and vox.
    onToggle(tuneCheck, &MainWindow::onTuneCheckToggled);
    onToggle(latchCheck, &MainWindow::onLatchCheckToggled);
    onToggle(keyboardCheck, &MainWindow::onKeyboardCheckToggled);
    onToggle(playOnlyCheck, &MainWindow::onPlayOnlyCheckToggled);
    onToggle(voxCheck, &MainWindow::onVoxCheckToggled);
    onToggle(repeatCheck, &MainWindow::onRepeatCheckToggled);
    onToggle(micMuteCheck, &MainWindow::onMicMuteCheckToggled);
    onToggle(noiseClearCheck, &MainWindow::onNoiseClearCheckToggled);
    onToggle(monitorCheck, &MainWindow::onMonitorCheckToggled);
    onSlider(micGainSlider, &MainWindow::onMicGainSliderChanged);
    onSlider(messageGainSlider, &MainWindow::onMessageGainSliderChanged);

    onTriggered(spanishAction, &MainWindow::onSpanishActionTriggered);
    onTriggered(englishAction, &MainWindow::onEnglishActionTriggered);
    onTriggered(audioDevicesAction, &MainWindow::onAudioDevicesActionTriggered);
    onTriggered(radioAudioAction, &MainWindow::onRadioAudioActionTriggered);
    onTriggered(voxDelayAction, &MainWindow::onVoxDelayActionTriggered);
    onTriggered(externalPttAction, &MainWindow::onExternalPttActionTriggered);
    onTriggered(stayOnTopAction, &MainWindow::onStayOnTopActionTriggered);
    onTriggered(normalWindowAction, &MainWindow::onNormalWindowActionTriggered);
    onTriggered(recorderAction, &MainWindow::onRecorderActionTriggered);
    onTriggered(closeAction, &MainWindow::onCloseActionTriggered);
    onTriggered(cwModeAction, &MainWindow::onCwModeActionTriggered);
    onTriggered(cwToneAction, &MainWindow::onCwToneActionTriggered);
    onTriggered(rogerBeepAction, &MainWindow::onRogerBeepActionTriggered);
    onTriggered(aboutAction, &MainWindow::onAboutActionTriggered);
    onTriggered(hotKeysAction, &MainWindow::onHotKeysActionTriggered);
    onTriggered(helpAction, &MainWindow::onHelpActionTriggered);

    // The slot is captured by value, so each of the three buttons, loop radios and load items
    // calls the shared handler with its own index from 0 to 2; the count matches
    // loadMessageActions' size of 3.
    for (int slot = 0; slot < 3; ++slot) {
        platform::connectGuarded(messageButtons[slot], &QAbstractButton::clicked, this,
            [this, slot](bool) { onMessageButtonClicked(slot); });
        platform::connectGuarded(
            loopRadios[slot], &QAbstractButton::toggled, this, [this, slot](bool checked) {
                if (checked)
                    onLoopRadioToggled(slot);
            });
        platform::connectGuarded(loadMessageActions[slot], &QAction::triggered, this,
            [this, slot](bool) { onLoadMessageActionTriggered(slot); });
    }

    // Each timeout runs its handler; whether and how often a timer ticks is set where the timer is
    // enabled or given an interval.
    onTimer(meterTimer, &MainWindow::onMeterTimerTimeout);
    onTimer(deferredStartTimer, &MainWindow::onDeferredStartTimerTimeout);
    onTimer(loopRadioTimer, &MainWindow::onLoopRadioTimerTimeout);
    onTimer(trayAnimationTimer, &MainWindow::onTrayAnimationTimerTimeout);
    onTimer(countdownTimer, &MainWindow::onCountdownTimerTimeout);
    onTimer(txClockTimer, &MainWindow::onTxClockTimerTimeout);
    onTimer(cwReleaseTimer, &MainWindow::onCwReleaseTimerTimeout);
    onTimer(voxTimer, &MainWindow::onVoxTimerTimeout);
    onTimer(voxReleaseTimer, &MainWindow::onVoxReleaseTimerTimeout);
}
