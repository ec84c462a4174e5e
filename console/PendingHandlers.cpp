// Handlers that are bound already and whose behaviour arrives with later work.
#include "console/MainWindow.h"

void MainWindow::onExternalPttActionTriggered() { }
