#pragma once

#include "dialogs/DevicePairDialog.h"

// "Radio Audio": the radio's receive audio and the monitor output. Shown modally.
class RadioAudioDialog : public DevicePairDialog {
    Q_OBJECT
public:
    RadioAudioDialog();
    ~RadioAudioDialog() override;

    QPushButton* cancelButton;

    void onOkButtonClicked();
    void onCancelButtonClicked();

protected:
    void onShown() override;
};

extern RadioAudioDialog* radioAudioDialog;
