// The main window's life: creation step, show step, deferred start, close question and close.
#include "console/MainWindow.h"

#include "extptt/ExternalPttDialog.h"
#include "platform/serial/Lamp.h"
#include "platform/serial/PortChooser.h"
#include "platform/serial/SerialPort.h"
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
#include <QPushButton>
#include <QRadioButton>
#include <QSlider>

namespace {

const QString configFileName = QStringLiteral("Config.cfg");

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

void MainWindow::createAndShow()
{
    platform::guarded([this] { onCreated(); });
    // The P.T.T. button holds the focus when the window opens, so the space bar keys.
    pttButton->setFocus();
    show();
    // The show step runs here and on the return from the tray only: a window shown again for
    // other reasons (new window flags) keeps the controls as the operator set them.
    platform::guarded([this] { onShown(); });
}

void MainWindow::startDeferredStart()
{
    deferredStartTimer->setEnabled(true);
}

void MainWindow::onCreated()
{
    platform::HotKeyServices::get().setMessageHook([this](const platform::HotKeyMessage& message) {
        platform::guarded([&] { onHotKey(message); });
    });
    registerHotKeys();
    // A settings file that cannot be read is reported; the microphone still starts.
    platform::guarded([this] { loadSettings(); });
    storedLanguage = settings.value(QStringLiteral("Ingles"));
    if (storedLanguage == QLatin1String("1"))
        mainWindow->englishAction->setChecked(true);
    else
        mainWindow->spanishAction->setChecked(true);
    applyStoredDeviceNames();
    startMicrophone();
    // The radio's audio input plays whichever chain feeds it.
    radioOutput.open();
}

void MainWindow::loadSettings()
{
    configFilePath_ = QFileInfo(configFileName).absoluteFilePath();
    // Until the file is read, the close must not replace it with this run's keys alone.
    settingsUnreadable_ = true;
    settings.loadFromFile(configFilePath_); // a missing file is a first start
    settingsUnreadable_ = false;
}

void MainWindow::registerHotKeys()
{
    auto& hotKeys = platform::HotKeyServices::get();
    for (std::size_t i = 0; i < hotKeyTable.size(); ++i) {
        const HotKey& key = hotKeyTable[i];
        hotKeyIds_[i] = platform::addGlobalAtom(QLatin1String(key.atomName));
        hotKeys.registerHotKey(hotKeyIds_[i], key.modifiers, key.virtualKey);
    }
}

void MainWindow::unregisterHotKeys()
{
    auto& hotKeys = platform::HotKeyServices::get();
    for (int id : hotKeyIds_)
        hotKeys.unregisterHotKey(id);
    hotKeys.setMessageHook({});
}

void MainWindow::onShown()
{
    applyStoredVoxDelay();
    applyStoredControls();
}

void MainWindow::applyStoredControls()
{
    const auto stored = [this](const char* name) { return settings.value(QLatin1String(name)); };
    // A value that does not convert leaves its own control as it is, and only that one.
    const auto withStoredNumber = [&](const char* name, const auto& apply) {
        try {
            apply(platform::parseDecimalInteger(stored(name)));
        } catch (const platform::Error&) {
        }
    };
    keyingPortChooser->selectPort(stored("Port"));
    withStoredNumber("Vox", [this](int value) { voxSlider->setValue(value); });
    withStoredNumber("Mic", [this](int value) { micGainSlider->setValue(value); });
    withStoredNumber("Msg", [this](int value) { messageGainSlider->setValue(value); });
    withStoredNumber("RBeep", [this](int value) {
        rogerBeepLamp->setLit(value == 1);
        rogerBeepAction->setChecked(rogerBeepLamp->isLit());
    });
    // A key that is not stored leaves its control as it is.
    const auto withStored = [&](const char* name, const auto& apply) {
        const QString value = stored(name);
        if (!value.isEmpty())
            apply(value);
    };
    const auto isOne = [](const QString& value) { return value == QLatin1String("1"); };
    withStored("Noise", [&](const QString& value) { noiseClearCheck->setChecked(isOne(value)); });
    withStored("Cruze", [&](const QString& value) { monitorCheck->setChecked(isOne(value)); });
    withStored("PTT", [&](const QString& value) { latchCheck->setChecked(isOne(value)); });
    withStored("PortOp", [this](const QString& value) {
        if (value == QLatin1String("RTS"))
            rtsRadio->setChecked(true);
        else
            dtrRadio->setChecked(true);
    });
}

void MainWindow::onDeferredStartTimerTimeout()
{
    if (storedLanguage == QLatin1String("1")) {
        deferredStartTimer->setEnabled(false);
        writeCaptions(true);
        testKeyingPort(QStringLiteral("                     <<<Select COM port>>>"));
    } else if (storedLanguage == QLatin1String("0")) {
        deferredStartTimer->setEnabled(false);
        testKeyingPort(QStringLiteral("             <<<Selecciona un puerto COM>>>"));
    }
}

void MainWindow::testKeyingPort(const QString& failureText)
{
    try {
        keyingPort->setConnected(true);
        keyingPort->close();
    } catch (const platform::Error&) {
        platform::showTypedMessageBox(
            platform::MessageType::Error, platform::ButtonOk, failureText);
    }
}

void MainWindow::closeEvent(QCloseEvent* event)
{
    event->ignore();
    platform::guarded([&] {
        bool canClose = true;
        onCloseRequested(canClose);
        if (!canClose)
            return;
        onClosed();
        event->accept();
        QCoreApplication::quit();
    });
}

void MainWindow::onCloseRequested(bool& canClose)
{
    const QString question = chooseLanguageText(QStringLiteral("¿Seguro que deseas salir?"),
        QStringLiteral("Are you sure close the program?"));
    if (platform::showTypedMessageBox(platform::MessageType::Confirmation,
            platform::ButtonOk | platform::ButtonCancel, question)
        != platform::ButtonOk)
        canClose = false;
    saveSettings();
}

void MainWindow::saveSettings()
{
    // A file that exists but could not be read keeps what it holds.
    if (settingsUnreadable_)
        return;
    storeSettings();
    settings.saveToFile(configFilePath_);
}

void MainWindow::closeWithoutQuestion()
{
    // The transmitter first: nothing that can fail may hold it keyed.
    onClosed();
    try {
        saveSettings();
    } catch (const platform::Error& error) {
        // No box: nobody may be there to answer it while the session ends.
        qWarning("%s", qUtf8Printable(error.text()));
    }
    hide();
    QCoreApplication::quit();
}

void MainWindow::storeSettings()
{
    settings.setValue(QStringLiteral("Noise"), switchValue(noiseClearCheck->isChecked()));
    settings.setValue(QStringLiteral("Cruze"), switchValue(monitorCheck->isChecked()));
    settings.setValue(QStringLiteral("PTT"), switchValue(latchCheck->isChecked()));
    settings.setValue(QStringLiteral("PortOp"),
        rtsRadio->isChecked() ? QStringLiteral("RTS") : QStringLiteral("DTR"));
    // An adapter not plugged in during this run keeps its name.
    if (keyingPortChooser->awaitedPort().isEmpty())
        settings.setValue(QStringLiteral("Port"),
            keyingPortChooser->currentIndex() < 0 ? QString() : keyingPortChooser->currentText());
    settings.setValue(QStringLiteral("Vox"), QString::number(voxSlider->value()));
    settings.setValue(QStringLiteral("Mic"), QString::number(micGainSlider->value()));
    settings.setValue(QStringLiteral("Msg"), QString::number(messageGainSlider->value()));
    settings.setValue(QStringLiteral("RBeep"), switchValue(rogerBeepLamp->isLit()));
}

void MainWindow::onClosed()
{
    // Each step runs even when an earlier one fails: the keying port must close.
    platform::guarded([] { externalPttDialog->switchPort->close(); });
    platform::guarded([this] { keyingPort->close(); });
    platform::guarded([this] { unregisterHotKeys(); });
}

void MainWindow::onCloseActionTriggered()
{
    close();
}
