/*
 * Builds the test's view of the main window by looking up each control, menu and action by its
 * object name. The lookups fill the pointer fields inherited from ConsoleControls and ConsoleMenu,
 * plus ConsoleView's own trayIcon. Finder wraps namedChild and picks an overload from the field's
 * type. A single pointer takes one name; a std::array takes the name with a number appended for
 * each entry. Every lookup runs once, in the constructor.
 */
#include "ConsoleView.h"

#include "NamedWidgets.h"
#include "console/MainWindow.h"
#include "platform/serial/Lamp.h"
#include "platform/serial/PortChooser.h"
#include "platform/ui/LevelBar.h"
#include "platform/ui/SegmentText.h"
#include "platform/ui/TrayIcon.h"

#include <QAction>
#include <QCheckBox>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QRadioButton>
#include <QSlider>

namespace {

// Holds the window by reference for every lookup. The overload is chosen by the type of the field
// passed in, so each call needs only the field and its name.
class Finder {
public:
    explicit Finder(QObject& window) : window_(window) { }

    // The object type is deduced from the pointer field, so namedChild searches for a child of
    // that type.
    template <class Object> void operator()(Object*& found, const QString& name) const
    {
        found = namedChild<Object>(window_, name);
    }
    // Forwards a literal name as Latin-1 text to the QString overload.
    template <class Object> void operator()(Object*& found, const char* name) const
    {
        (*this)(found, QLatin1String(name));
    }
    // Entry i gets the name followed by i+1. For example, a three-entry array with "loopRadio"
    // looks up loopRadio1, loopRadio2 and loopRadio3, so entry 0 is named with 1.
    template <class Object, std::size_t count>
    void operator()(std::array<Object*, count>& found, const char* name) const
    {
        for (std::size_t i = 0; i < count; ++i)
            (*this)(found[i], QLatin1String(name) + QString::number(i + 1));
    }

private:
    QObject& window_;
};

} // namespace

ConsoleView::ConsoleView(MainWindow& window)
{
    // One finder, bound to the window, serves every lookup below.
    const Finder find(window);
    find(pttButton, "pttButton");
    find(rtsRadio, "rtsRadio");
    find(dtrRadio, "dtrRadio");
    find(keyingPortChooser, "keyingPortChooser");
    find(tuneCheck, "tuneCheck");
    find(latchCheck, "latchCheck");
    find(keyboardCheck, "keyboardCheck");
    find(playOnlyCheck, "playOnlyCheck");
    find(voxCheck, "voxCheck");
    find(txLamp, "txLamp");
    find(cwLamp, "cwLamp");
    find(rogerBeepLamp, "rogerBeepLamp");
    find(voxLamp, "voxLamp");
    // A std::array field passed here takes the array overload, which appends the numbers from 1 to
    // the given name.
    find(messageButtons, "messageButton");
    find(messageProgressBar, "messageProgressBar");
    find(repeatCheck, "repeatCheck");
    find(loopRadios, "loopRadio");
    find(secondsLabel, "secondsLabel");
    find(secondsEdit, "secondsEdit");
    find(countdownLabel, "countdownLabel");
    find(micMuteCheck, "micMuteCheck");
    find(noiseClearCheck, "noiseClearCheck");
    find(monitorCheck, "monitorCheck");
    find(voxSlider, "voxSlider");
    find(micGainSlider, "micGainSlider");
    find(messageGainSlider, "messageGainSlider");
    find(voxDisplay, "voxDisplay");
    find(micGainDisplay, "micGainDisplay");
    find(messageGainDisplay, "messageGainDisplay");
    find(micLevelBar, "micLevelBar");
    find(messageLevelBar, "messageLevelBar");
    find(receiveLevelBar, "receiveLevelBar");
    find(micLevelText, "micLevelText");
    find(micLevelReadout, "micLevelReadout");
    find(messageLevelText, "messageLevelText");
    find(messageLevelReadout, "messageLevelReadout");

    // The menus and their actions are found through the same finder as the controls.
    find(programMenu, "programMenu");
    find(configurationMenu, "configurationMenu");
    find(languageMenu, "languageMenu");
    find(spanishAction, "spanishAction");
    find(englishAction, "englishAction");
    find(audioDevicesAction, "audioDevicesAction");
    find(radioAudioAction, "radioAudioAction");
    find(voxDelayAction, "voxDelayAction");
    find(externalPttAction, "externalPttAction");
    find(stayOnTopMenu, "stayOnTopMenu");
    find(stayOnTopAction, "stayOnTopAction");
    find(normalWindowAction, "normalWindowAction");
    find(cueBeepsMenu, "cueBeepsMenu");
    find(cueBeepsOnAction, "cueBeepsOnAction");
    find(cueBeepsOffAction, "cueBeepsOffAction");
    find(recorderAction, "recorderAction");
    find(loadMessageActions, "loadMessageAction");
    find(closeAction, "closeAction");
    find(modeMenu, "modeMenu");
    find(cwMenu, "cwMenu");
    find(cwModeAction, "cwModeAction");
    find(cwToneAction, "cwToneAction");
    find(rogerBeepMenu, "rogerBeepMenu");
    find(rogerBeepAction, "rogerBeepAction");
    find(helpMenu, "helpMenu");
    find(aboutAction, "aboutAction");
    find(hotKeysAction, "hotKeysAction");
    find(helpAction, "helpAction");
    // trayIcon is declared by ConsoleView itself rather than by either base.
    find(trayIcon, "trayIcon");
}
