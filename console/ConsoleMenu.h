#pragma once

#include <array>

class QAction;
class QMainWindow;
class QMenu;

// The main window's menu: items, shortcuts and check marks. Each menu and item carries its
// member's name as its object name (the load items' with their number from 1).
struct ConsoleMenu {
    // Builds the menu into the window's menu bar.
    void build(QMainWindow& window);

    QMenu* programMenu;
    QMenu* configurationMenu;
    QMenu* languageMenu;
    QAction* spanishAction;
    QAction* englishAction;
    QAction* audioDevicesAction;
    QAction* radioAudioAction;
    QAction* voxDelayAction;
    QAction* externalPttAction;
    QMenu* stayOnTopMenu;
    QAction* stayOnTopAction;
    QAction* normalWindowAction;
    QMenu* cueBeepsMenu;
    QAction* cueBeepsOnAction;
    QAction* cueBeepsOffAction;
    QAction* recorderAction;
    std::array<QAction*, 3> loadMessageActions {};
    QAction* closeAction;
    QMenu* modeMenu;
    QMenu* cwMenu;
    QAction* cwModeAction;
    QAction* cwToneAction;
    QMenu* rogerBeepMenu;
    QAction* rogerBeepAction;
    QMenu* helpMenu;
    QAction* aboutAction;
    QAction* hotKeysAction;
    QAction* helpAction;
};
