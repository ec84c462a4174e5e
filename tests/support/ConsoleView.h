#pragma once

#include "console/ConsoleControls.h"
#include "console/ConsoleMenu.h"

class MainWindow;

namespace platform {
class TrayIcon;
}

// The main window's controls and menu as a test reaches them: found by their object names.
struct ConsoleView : ConsoleControls, ConsoleMenu {
    explicit ConsoleView(MainWindow& window);

    platform::TrayIcon* trayIcon;
};
