#include "app/RealPlatform.h"
#include "app/StationWindows.h"

#include <QApplication>

int main(int argc, char** argv)
{
    QApplication app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("Vexolan"));
    QApplication::setApplicationDisplayName(QStringLiteral("Vexolan"));
    // A box closed while the main window is hidden in the tray must not end the program
    // behind the close question and the saving of the settings.
    QApplication::setQuitOnLastWindowClosed(false);
    RealPlatform platform;
    const auto windows = startStationWindows();
    if (windows)
        QApplication::exec();
    return 0;
}
