#pragma once

#include "EventLog.h"
#include "FakeAudio.h"
#include "FakeDialogs.h"
#include "FakeHotKeys.h"
#include "FakeModalDialogs.h"
#include "FakeSerial.h"
#include "FakeTone.h"
#include "ModalLoop.h"
#include "FakeTray.h"
#include "VirtualClock.h"
#include "ConsoleView.h"
#include "app/StationWindows.h"

#include <QString>
#include <QTemporaryDir>
#include <memory>
#include <optional>

class MainWindow;
class Station;

// The program on the fake platform: a fresh temporary current directory, the virtual clock and
// every fake installed for as long as it lives. Failures to set it up raise.
class FakeStation {
public:
    FakeStation();
    ~FakeStation();
    FakeStation(const FakeStation&) = delete;
    FakeStation& operator=(const FakeStation&) = delete;

    QString workDir() const { return dir_.path() + QStringLiteral("/Vexolan"); }
    // Writes a file in the working directory.
    void writeFile(const QString& name, const QByteArray& bytes) const;
    QByteArray readFile(const QString& name) const;
    // Puts the two tray icon files where the program looks for them.
    void installIconFiles() const;
    // Builds the whole program: the twelve windows in their order, as the entry does.
    void startStation();
    void stopStation();
    // Starts the program over this settings file and forgets the start-up's events; raises
    // when it does not start.
    void startWith(const QByteArray& config);
    // Starts the program keying ttyUSB0 on RTS, sliders at rest, roger beep on or off.
    void startOnPort(bool rogerBeep);
    // The engines of the running program.
    Station& station() const;
    // Its main window, and the main window's controls.
    MainWindow& window() const;
    ConsoleView& ui();

    EventLog log;
    VirtualClock clock;
    // Every modal window of the program runs this loop while it is open.
    ModalLoop modalLoop;
    FakeMessageBoxes boxes {log, &modalLoop};
    FakeFileDialogs fileDialogs {log, &modalLoop};
    FakeHotKeys hotKeys {log};
    FakeSerialBackend serial {log};
    FakeTone tones {log};
    FakeAudio audio {log};
    FakeModalDialogs modals {log, &modalLoop};
    FakeTray tray {log};
    std::unique_ptr<Station> engines;
    std::unique_ptr<StationWindows> windows;

private:
    std::optional<ConsoleView> ui_;
    QTemporaryDir dir_;
    QString previousDir_;
};
