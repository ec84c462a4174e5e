#pragma once

#include "dialogs/DevicePairDialog.h"

// "Radio Audio": the radio's receive audio and the monitor output. Shown modally.
class RadioAudioDialog : public DevicePairDialog {
    Q_OBJECT
public:
    explicit RadioAudioDialog(Station& station);
    ~RadioAudioDialog() override;

private:
    void onOkButtonClicked() override;
};
