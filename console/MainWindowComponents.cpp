// The main window's construction: its timers, dialogs, port and tray icon.
#include "console/VexolanProyectoSeguridad.h"

#include "platform/serial/ComComboBox.h"
#include "platform/serial/ComLed.h"
#include "platform/serial/ComPort.h"
#include "platform/ui/LevelBar.h"
#include "platform/ui/Timer.h"
#include "platform/ui/TrayIcon.h"
#include "platform/ui/WindowStyle.h"

#include <QDir>
#include <QMenuBar>

TFormularioPrincipal* FormularioPrincipal = nullptr;

namespace {

constexpr QSize clientSize(752, 196);
const QString redIconFile = QStringLiteral("..//Vexolan//IconoGeneralRojo.ico");
const QString normalIconFile = QStringLiteral("..//Vexolan//IconoGeneral.ico");
const QString messageFilter = QStringLiteral("All Files|*.*|mp3|*.mp3|wav|*.wav|wma|*.wma");

} // namespace

TFormularioPrincipal::TFormularioPrincipal()
{
    FormularioPrincipal = this;
    try {
        buildWindow();
    } catch (...) {
        FormularioPrincipal = nullptr;
        throw;
    }
}

void TFormularioPrincipal::buildWindow()
{
    setObjectName(QStringLiteral("FormularioPrincipal"));
    setWindowTitle(QStringLiteral("Vexolan (Varden Edition)"));
    setWindowIcon(QIcon(QStringLiteral(":/icons/IconoGeneral.ico")));
    QFont windowFont = font();
    windowFont.setPixelSize(11);
    setFont(windowFont);

    buildControls();
    buildMenu();
    buildTimers();
    buildDialogs();
    ComPort1 = new platform::ComPort(this);
    ComPort1->setPort(QStringLiteral("COM1"));
    ComComboBox1->bindPort(ComPort1);
    connect(ComPort1, &platform::ComPort::connectionChanged, ComLed1, &platform::ComLed::setLit);
    buildTrayIcon();
    wireAudioChains();
    bindHandlers();
    bindInputEvents();

    platform::setFixedBorder(this, clientSize + QSize(0, menuBar()->sizeHint().height()), true);
    platform::centreWindow(this);
}

TFormularioPrincipal::~TFormularioPrincipal()
{
    if (FormularioPrincipal == this)
        FormularioPrincipal = nullptr;
}

void TFormularioPrincipal::buildTimers()
{
    const auto timer = [this](int intervalMs, bool enabled) {
        return new platform::Timer(intervalMs, enabled, this);
    };
    Timer1 = timer(300, true);
    Timer2 = timer(800, false); // enabled by startDeferredStart once every window exists
    Timer3 = timer(1000, true);
    Timer4 = timer(500, true);
    Timer5 = timer(1000, false);
    Timer6 = timer(1000, false);
    Timer7 = timer(1000, false);
    Timer8 = timer(5, false);
    Timer9 = timer(1000, false);
    Timer10 = timer(25, false);
}

void TFormularioPrincipal::buildDialogs()
{
    const std::array<std::pair<platform::FileDialog*, QString>, 3> dialogs {{
        {&OpenDialog1, QStringLiteral("Seleccionar Mensaje Uno")},
        {&OpenDialog2, QStringLiteral("Seleccionar Mensaje Dos")},
        {&OpenDialog3, QStringLiteral("Seleccionar Mensaje Tres")},
    }};
    for (const auto& [dialog, title] : dialogs) {
        dialog->Title = title;
        dialog->Filter = messageFilter;
        dialog->InitialDir = QDir::homePath();
        dialog->OnCanClose
            = [this](const QString& fileName) { return messageDialogCanClose(fileName); };
    }
}

void TFormularioPrincipal::buildTrayIcon()
{
    TrayIcon1 = new platform::TrayIcon(windowIcon(), this);
    TrayIcon1->setImages(
        {platform::loadIconFile(redIconFile), platform::loadIconFile(normalIconFile)});
    TrayIcon1->setVisible(true);
}
