#include "app/RealPlatform.h"
#include "app/StationWindows.h"

#include <QApplication>

int main(int argc, char** argv)
{
    QApplication app(argc, argv);
    configureApplication();
    RealPlatform platform;
    const auto windows = startStationWindows();
    if (windows)
        QApplication::exec();
    return 0;
}
