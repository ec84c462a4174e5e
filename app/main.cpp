/*
 * Builds the program in a fixed order: application object and settings, platform services,
 * station, then its windows. It then runs the event loop until the main window ends it.
 */
#include "app/RealPlatform.h"
#include "app/StationWindows.h"
#include "console/MainWindow.h"
#include "platform/ui/TerminationSignals.h"
#include "station/Station.h"

#include <QApplication>

int main(int argc, char** argv)
{
    QApplication app(argc, argv);
    configureApplication();
    RealPlatform platform;
    Station station;
    const auto windows = startStationWindows(station);
    // startStationWindows has already shown the failure, so the program just ends.
    if (!windows)
        return 0;
    const platform::TerminationSignals termination;
    MainWindow& main = windows->main();
    // A termination signal or the session's save request closes the main window without asking
    // first.
    const auto closeNow = [&main] { main.closeWithoutQuestion(); };
    QObject::connect(&termination, &platform::TerminationSignals::received, closeNow);
    QObject::connect(&app, &QGuiApplication::commitDataRequest, closeNow);
    QApplication::exec();
    return 0;
}
