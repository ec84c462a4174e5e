#pragma once

#include <QDialog>

class AudioDevicesDialog : public QDialog {
    Q_OBJECT
public:
    AudioDevicesDialog();
    ~AudioDevicesDialog() override;
};

extern AudioDevicesDialog* audioDevicesDialog;
