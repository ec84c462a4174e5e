#include "app/RealPlatform.h"
#include "app/StationWindows.h"
#include "console/MainWindow.h"
#include "platform/ui/TerminationSignals.h"

#include <QApplication>

int main(int argc, char** argv)
{
    QApplication app(argc, argv);
    configureApplication();
    RealPlatform platform;
    const auto windows = startStationWindows();
    if (!windows)
        return 0;
    const platform::TerminationSignals termination;
    const auto closeNow = [] {
        if (mainWindow)
            mainWindow->closeWithoutQuestion();
    };
    QObject::connect(&termination, &platform::TerminationSignals::received, closeNow);
    QObject::connect(&app, &QGuiApplication::commitDataRequest, closeNow);
    QApplication::exec();
    return 0;
}
