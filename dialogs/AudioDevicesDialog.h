#pragma once

#include "dialogs/DevicePairDialog.h"

// "AUDIO ": the microphone and the output into the radio. Shown beside the main window, on top.
class AudioDevicesDialog : public DevicePairDialog {
    Q_OBJECT
public:
    AudioDevicesDialog(Station& station, const QWidget& mainWindow);
    ~AudioDevicesDialog() override;

private:
    void onOkButtonClicked() override;
};
