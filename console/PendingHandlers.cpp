// Handlers that are bound already and whose behaviour arrives with later work.
#include "console/MainWindow.h"
#include "platform/ui/HotKeys.h"

void MainWindow::onTuneCheckToggled() { }
void MainWindow::onAudioDevicesActionTriggered() { }
void MainWindow::onRadioAudioActionTriggered() { }
void MainWindow::onExternalPttActionTriggered() { }
void MainWindow::onStayOnTopActionTriggered() { }
void MainWindow::onNormalWindowActionTriggered() { }
void MainWindow::onRecorderActionTriggered() { }
void MainWindow::onCwModeActionTriggered() { }
void MainWindow::onCwToneActionTriggered() { }
void MainWindow::onHotKeysActionTriggered() { }
void MainWindow::onTrayAnimationTimerTimeout() { }
void MainWindow::onTxClockTimerTimeout() { }
void MainWindow::onCwReleaseTimerTimeout() { }
void MainWindow::onHotKey(const platform::HotKeyMessage&) { }
