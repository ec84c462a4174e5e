// The main window's construction: its timers, dialogs, port and tray icon.
#include "console/MainWindow.h"

#include "platform/serial/Lamp.h"
#include "platform/serial/PortChooser.h"
#include "platform/serial/SerialPort.h"
#include "platform/ui/ErrorGuard.h"
#include "platform/ui/LevelBar.h"
#include "platform/ui/Timer.h"
#include "platform/ui/TrayIcon.h"
#include "platform/ui/WindowStyle.h"

#include <QDir>
#include <QMenuBar>

// Set before the build starts and cleared if it throws. The destructor clears it only while it
// still names this window, so a later window's value survives.
MainWindow* mainWindow = nullptr;

namespace {

constexpr QSize clientSize(752, 196);
const QString redIconFile = QStringLiteral("..//Vexolan//IconoGeneralRojo.ico");
const QString normalIconFile = QStringLiteral("..//Vexolan//IconoGeneral.ico");
// Label and pattern alternate, separated by bars: all files, then mp3, wav and wma.
const QString messageFilter = QStringLiteral("All Files|*.*|mp3|*.mp3|wav|*.wav|wma|*.wma");

} // namespace

MainWindow::MainWindow()
{
    mainWindow = this;
    try {
        buildWindow();
    } catch (...) {
        mainWindow = nullptr;
        // Rethrown so the caller sees the build failure with the pointer already cleared.
        throw;
    }
}

void MainWindow::buildWindow()
{
    setObjectName(QStringLiteral("mainWindow"));
    setWindowTitle(QStringLiteral("Vexolan (Varden Edition)"));
    setWindowIcon(QIcon(QStringLiteral(":/icons/IconoGeneral.ico")));
    QFont windowFont = font();
    windowFont.setPixelSize(11);
    setFont(windowFont);

    buildControls();
    buildMenu();
    buildTimers();
    buildDialogs();
    // The port starts on COM1 before the chooser is bound to it, and the TX lamp follows its
    // connection state.
    keyingPort = new platform::SerialPort(this);
    keyingPort->setPort(QStringLiteral("COM1"));
    keyingPortChooser->bindPort(keyingPort);
    connect(keyingPort, &platform::SerialPort::connectionChanged, txLamp, &platform::Lamp::setLit);
    platform::connectGuarded(
        keyingPort, &platform::SerialPort::lost, this, [this] { onKeyingPortLost(); });
    buildTrayIcon();
    wireAudioChains();
    bindHandlers();
    bindInputEvents();

    platform::setFixedBorder(this, clientSize + QSize(0, menuBar()->sizeHint().height()), true);
    platform::centreWindow(this);
}

MainWindow::~MainWindow()
{
    if (mainWindow == this)
        mainWindow = nullptr;
}

void MainWindow::buildTimers()
{
    const auto timer = [this](int intervalMs, bool enabled) {
        return new platform::Timer(intervalMs, enabled, this);
    };
    // Only the meter, loop-radio and tray-animation timers run from construction; the other six
    // wait to be enabled.
    meterTimer = timer(300, true);
    deferredStartTimer
        = timer(800, false); // enabled by startDeferredStart once every window exists
    loopRadioTimer = timer(1000, true);
    trayAnimationTimer = timer(500, true);
    countdownTimer = timer(1000, false);
    txClockTimer = timer(1000, false);
    cwReleaseTimer = timer(1000, false);
    // The VOX timer ticks every 5 ms once enabled, the shortest interval here.
    voxTimer = timer(5, false);
    voxReleaseTimer = timer(1000, false);
}

void MainWindow::buildDialogs()
{
    const std::array<const char*, 3> titles {
        "Seleccionar Mensaje Uno", "Seleccionar Mensaje Dos", "Seleccionar Mensaje Tres"};
    // There is one dialog per message slot, first with the Spanish titles; writeCaptions replaces
    // them on a language switch. Each dialog accepts through onMessageFileDialogAccepted and
    // receives its result.
    for (int slot = 0; slot < 3; ++slot) {
        platform::FileDialog& dialog = messageFileDialogs[slot];
        dialog.title = QString::fromUtf8(titles[slot]);
        dialog.filter = messageFilter;
        dialog.initialDir = QDir::homePath();
        dialog.acceptHandler
            = [this](const QString& fileName) { return onMessageFileDialogAccepted(fileName); };
    }
}

void MainWindow::buildTrayIcon()
{
    trayIcon = new platform::TrayIcon(windowIcon(), this);
    // Two images, the red icon first and then the normal one; the tray starts from the window icon
    // and is shown at once.
    trayIcon->setImages(
        {platform::loadIconFile(redIconFile), platform::loadIconFile(normalIconFile)});
    trayIcon->setVisible(true);
}
