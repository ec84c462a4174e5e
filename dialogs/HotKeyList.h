#pragma once

#include <QDialog>

// The list of the hot keys that act while the main window is minimized.
class HotKeyList : public QDialog {
    Q_OBJECT
public:
    // Placed over the main window.
    explicit HotKeyList(const QWidget& mainWindow);
    ~HotKeyList() override;
};
