// The main window's life: creation step, show step, deferred start, close question and close.
#include "console/VexolanProyectoSeguridad.h"

#include "extptt/PttExterno.h"
#include "platform/serial/ComComboBox.h"
#include "platform/serial/ComLed.h"
#include "platform/serial/ComPort.h"
#include "platform/ui/Conversion.h"
#include "platform/ui/Error.h"
#include "platform/ui/ErrorGuard.h"
#include "platform/ui/HotKeys.h"
#include "platform/ui/MessageBoxes.h"
#include "platform/ui/Timer.h"

#include <QAction>
#include <QCheckBox>
#include <QCloseEvent>
#include <QCoreApplication>
#include <QFileInfo>
#include <QRadioButton>
#include <QShowEvent>
#include <QSlider>

namespace {

const QString configFileName = QStringLiteral("Config.cfg");
constexpr int defaultVoxDelayMs = 1000;

struct HotKey {
    const char* atomName;
    unsigned modifiers;
    int virtualKey;
};
constexpr std::array<HotKey, 5> hotKeyTable {{
    {"Espacio", 0, 27},
    {"Uno", platform::ModControl, 49},
    {"Dos", platform::ModControl, 50},
    {"Tres", platform::ModControl, 51},
    {"Repetir", platform::ModControl, 36},
}};

QString switchValue(bool on)
{
    return on ? QStringLiteral("1") : QStringLiteral("0");
}

} // namespace

void TFormularioPrincipal::createAndShow()
{
    platform::guarded([this] { FormCreate(); });
    show();
}

void TFormularioPrincipal::startDeferredStart()
{
    Timer2->setEnabled(true);
}

void TFormularioPrincipal::FormCreate()
{
    platform::HotKeyServices::get().setMessageHook([this](const platform::HotKeyMessage& message) {
        platform::guarded([&] { AppMessage(message); });
    });
    registerHotKeys();
    // A first start has no settings file: report it, and still start the microphone.
    platform::guarded([this] { loadSettings(); });
    LanguageSetting = Memo1.value(QStringLiteral("Ingles"));
    if (LanguageSetting == QLatin1String("1"))
        FormularioPrincipal->Ingls1->setChecked(true);
    else
        FormularioPrincipal->Espaol1->setChecked(true);
    applyStoredDeviceNames();
    startMicrophone();
    // The radio's audio input plays whichever chain feeds it.
    ALAudioOut1.open();
}

void TFormularioPrincipal::loadSettings()
{
    configFilePath_ = QFileInfo(configFileName).absoluteFilePath();
    Memo1.loadFromFile(configFilePath_);
}

void TFormularioPrincipal::registerHotKeys()
{
    auto& hotKeys = platform::HotKeyServices::get();
    for (std::size_t i = 0; i < hotKeyTable.size(); ++i) {
        const HotKey& key = hotKeyTable[i];
        hotKeyIds_[i] = platform::GlobalAddAtom(QLatin1String(key.atomName));
        hotKeys.registerHotKey(hotKeyIds_[i], key.modifiers, key.virtualKey);
    }
}

void TFormularioPrincipal::unregisterHotKeys()
{
    auto& hotKeys = platform::HotKeyServices::get();
    for (int id : hotKeyIds_)
        hotKeys.unregisterHotKey(id);
    hotKeys.setMessageHook({});
}

void TFormularioPrincipal::showEvent(QShowEvent* event)
{
    QMainWindow::showEvent(event);
    if (!event->spontaneous())
        platform::guarded([this] { FormShow(); });
}

void TFormularioPrincipal::FormShow()
{
    applyStoredVoxDelay();
    try {
        applyStoredControls();
    } catch (const platform::Error&) {
        // A stored value that does not convert ends the rest silently.
    }
}

void TFormularioPrincipal::applyStoredVoxDelay()
{
    int delayMs = defaultVoxDelayMs;
    try {
        delayMs = platform::ParseDecimalInteger(Memo1.value(QStringLiteral("RetardoVox")));
    } catch (const platform::Error&) {
    }
    // Zero or less would hold VOX keyed for ever.
    Timer9->setInterval(delayMs > 0 ? delayMs : defaultVoxDelayMs);
}

void TFormularioPrincipal::applyStoredControls()
{
    const auto stored = [this](const char* name) { return Memo1.value(QLatin1String(name)); };
    const auto storedNumber
        = [&](const char* name) { return platform::ParseDecimalInteger(stored(name)); };
    ComComboBox1->selectPort(stored("Port"));
    TrackBar1->setValue(storedNumber("Vox"));
    TrackBar2->setValue(storedNumber("Mic"));
    TrackBar3->setValue(storedNumber("Msg"));
    ComLed3->setLit(storedNumber("RBeep") == 1);
    On3->setChecked(ComLed3->isLit());
    CheckBox5->setChecked(stored("Noise") == QLatin1String("1"));
    CheckBox6->setChecked(stored("Cruze") == QLatin1String("1"));
    CheckBox1->setChecked(stored("PTT") == QLatin1String("1"));
    if (stored("PortOp") == QLatin1String("RTS"))
        RTSButton->setChecked(true);
    else
        DTRButton->setChecked(true);
}

void TFormularioPrincipal::Timer2Timer()
{
    if (LanguageSetting == QLatin1String("1")) {
        Timer2->setEnabled(false);
        writeCaptions(true);
        testKeyingPort(QStringLiteral("                     <<<Select COM port>>>"));
    } else if (LanguageSetting == QLatin1String("0")) {
        Timer2->setEnabled(false);
        testKeyingPort(QStringLiteral("             <<<Selecciona un puerto COM>>>"));
    }
}

void TFormularioPrincipal::testKeyingPort(const QString& failureText)
{
    try {
        ComPort1->setConnected(true);
        ComPort1->close();
    } catch (const platform::Error&) {
        platform::ShowTypedMessageBox(
            platform::MessageType::Error, platform::ButtonOk, failureText);
    }
}

void TFormularioPrincipal::closeEvent(QCloseEvent* event)
{
    event->ignore();
    platform::guarded([&] {
        bool canClose = true;
        FormCloseQuery(canClose);
        if (!canClose)
            return;
        FormClose();
        event->accept();
        QCoreApplication::quit();
    });
}

void TFormularioPrincipal::FormCloseQuery(bool& canClose)
{
    const QString question = ChooseLanguageText(QStringLiteral("¿Seguro que deseas salir?"),
        QStringLiteral("Are you sure close the program?"));
    if (platform::ShowTypedMessageBox(platform::MessageType::Confirmation,
            platform::ButtonOk | platform::ButtonCancel, question)
        != platform::ButtonOk)
        canClose = false;
    storeSettings();
    Memo1.saveToFile(configFilePath_);
}

void TFormularioPrincipal::storeSettings()
{
    Memo1.setValue(QStringLiteral("Noise"), switchValue(CheckBox5->isChecked()));
    Memo1.setValue(QStringLiteral("Cruze"), switchValue(CheckBox6->isChecked()));
    Memo1.setValue(QStringLiteral("PTT"), switchValue(CheckBox1->isChecked()));
    Memo1.setValue(QStringLiteral("PortOp"),
        RTSButton->isChecked() ? QStringLiteral("RTS") : QStringLiteral("DTR"));
    Memo1.setValue(QStringLiteral("Port"),
        ComComboBox1->currentIndex() < 0 ? QString() : ComComboBox1->currentText());
    Memo1.setValue(QStringLiteral("Vox"), QString::number(TrackBar1->value()));
    Memo1.setValue(QStringLiteral("Mic"), QString::number(TrackBar2->value()));
    Memo1.setValue(QStringLiteral("Msg"), QString::number(TrackBar3->value()));
    Memo1.setValue(QStringLiteral("RBeep"), switchValue(ComLed3->isLit()));
}

void TFormularioPrincipal::FormClose()
{
    // Each step runs even when an earlier one fails: the keying port must close.
    platform::guarded([] { Form6->ComPort1->close(); });
    platform::guarded([this] { ComPort1->close(); });
    platform::guarded([this] { unregisterHotKeys(); });
}

void TFormularioPrincipal::Cerrar1Click()
{
    close();
}
