#pragma once

#include <QDialog>

class RecorderWindow : public QDialog {
    Q_OBJECT
public:
    RecorderWindow();
    ~RecorderWindow() override;
};

extern RecorderWindow* recorderWindow;
