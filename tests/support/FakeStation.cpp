/*
 * Sets up the program over the fakes and tears it down again. The constructor makes a Vexolan
 * directory inside a temporary one, enters it and installs every fake service. The destructor
 * stops the program, removes the services and returns to the former directory. startWith writes
 * Config.cfg, copies the icons, builds the engines and then the windows, and clears the log. Setup
 * steps and accessors raise std::runtime_error through require.
 */
#include "FakeStation.h"

#include "app/StationWindows.h"
#include "console/MainWindow.h"
#include "platform/Services.h"
#include "station/Station.h"

#include <QDir>
#include <QFile>
#include <stdexcept>

namespace {

// Turns a failed setup step into a std::runtime_error that carries the given message.
void require(bool condition, const char* what)
{
    if (!condition)
        throw std::runtime_error(what);
}

} // namespace

FakeStation::FakeStation() : previousDir_(QDir::currentPath())
{
    require(dir_.isValid(), "no temporary directory");
    // The working directory is named like the program's, so "..//Vexolan//" finds its icons.
    require(QDir(dir_.path()).mkdir(QStringLiteral("Vexolan")), "no working directory");
    // Relative paths the program uses, such as Config.cfg, resolve against this directory from
    // here on.
    require(QDir::setCurrent(workDir()), "cannot enter the working directory");
    platform::installServices({.clock = &clock,
        .messageBoxes = &boxes,
        .fileDialogs = &fileDialogs,
        .modals = &modals,
        .hotKeys = &hotKeys,
        .serial = &serial,
        .audio = &audio,
        .tones = &tones,
        .tray = &tray});
}

FakeStation::~FakeStation()
{
    // The program comes down first, while the fakes it may still call are installed. Returning to
    // the former directory leaves the temporary one before dir_ removes it, after this body.
    stopStation();
    platform::removeServices();
    QDir::setCurrent(previousDir_);
}

void FakeStation::writeFile(const QString& name, const QByteArray& bytes) const
{
    QFile file(QDir(workDir()).filePath(name));
    require(file.open(QIODevice::WriteOnly) && file.write(bytes) == bytes.size(),
        "cannot write a file");
}

QByteArray FakeStation::readFile(const QString& name) const
{
    QFile file(QDir(workDir()).filePath(name));
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

void FakeStation::installIconFiles() const
{
    for (const char* name : {"IconoGeneral.ico", "IconoGeneralRojo.ico"}) {
        // QFile::copy does not overwrite, so a leftover file is removed first.
        QFile::remove(QDir(workDir()).filePath(QLatin1String(name)));
        require(QFile::copy(QStringLiteral(":/icons/") + QLatin1String(name),
                    QDir(workDir()).filePath(QLatin1String(name))),
            "cannot install the icon files");
    }
}

void FakeStation::startStation()
{
    engines = std::make_unique<Station>();
    windows = startStationWindows(*engines);
    if (windows) {
        // The main window is the connection's context, so the logging stops once the windows are
        // destroyed.
        QObject::connect(&engines->audio(), &AudioChains::radioSourceChanged, &windows->main(),
            [this](AudioChains::RadioSource source) {
                log.add(source == AudioChains::RadioSource::Microphone
                        ? QStringLiteral("radio <- mic")
                        : QStringLiteral("radio <- message"));
            });
    }
}

void FakeStation::stopStation()
{
    // The view goes first, then the windows, then the engines: each is built over the one reset
    // after it.
    ui_.reset();
    windows.reset();
    engines.reset();
}

void FakeStation::startWith(const QByteArray& config)
{
    writeFile(QStringLiteral("Config.cfg"), config);
    installIconFiles();
    startStation();
    require(windows != nullptr, "the program did not start");
    log.clear();
}

void FakeStation::startOnPort(bool rogerBeep)
{
    serial.setPorts({QStringLiteral("ttyUSB0")});
    // For example, rogerBeep true writes RBeep=1, and every line ends in CRLF.
    startWith(QByteArray("Port=ttyUSB0\r\nVox=20\r\nMic=20\r\nMsg=20\r\nRBeep=")
        + (rogerBeep ? "1" : "0") + "\r\nPortOp=RTS\r\n");
}

Station& FakeStation::station() const
{
    require(engines != nullptr, "the program was never started");
    return *engines;
}

MainWindow& FakeStation::window() const
{
    require(windows != nullptr, "the program did not start");
    return windows->main();
}

ConsoleView& FakeStation::ui()
{
    // Built on first use over the current main window and kept until stopStation.
    if (!ui_)
        ui_.emplace(window());
    return *ui_;
}
