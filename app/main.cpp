#include "app/RealPlatform.h"
#include "app/StationWindows.h"

#include <QApplication>

int main(int argc, char** argv)
{
    QApplication app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("Vexolan"));
    QApplication::setApplicationDisplayName(QStringLiteral("Vexolan"));
    RealPlatform platform;
    const auto windows = startStationWindows();
    if (windows)
        QApplication::exec();
    return 0;
}
