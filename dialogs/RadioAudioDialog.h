#pragma once

#include "dialogs/DevicePairDialog.h"

class Station;

// "Radio Audio": the radio's receive audio and the monitor output. Shown modally.
class RadioAudioDialog : public DevicePairDialog {
    Q_OBJECT
public:
    explicit RadioAudioDialog(Station& station);
    ~RadioAudioDialog() override;

protected:
    void onShown() override;

private:
    void onOkButtonClicked();

    Station& station_;
};
