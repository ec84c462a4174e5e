#pragma once

#include "station/AudioDevice.h"

#include <QDialog>

class QHBoxLayout;
class QPushButton;
class Station;

namespace platform {
class DeviceCombo;
}

// A dialog that chooses two of the station's devices by name: a capture device ("Audio In") and
// an output device ("Audio Out"). Each showing puts the names in use into the combos; "OK" runs
// the dialog's own onOkButtonClicked().
class DevicePairDialog : public QDialog {
    Q_OBJECT
protected:
    struct Devices {
        AudioDevice input;
        AudioDevice output;
    };

    DevicePairDialog(Station& station, Devices devices, const QString& objectName,
        const QString& caption, QSize clientSize);

    // Where a dialog adds its buttons after "OK".
    QHBoxLayout* buttonRow() const { return buttonRow_; }
    void showEvent(QShowEvent* event) override;
    virtual void onOkButtonClicked() = 0;

    // Whether both combos name a device.
    bool bothChosen() const;
    // The chosen names to the audio chains, for their next opening, and to the settings.
    void useChosenDevices();

    Station& station() const { return station_; }

private:
    Station& station_;
    const Devices devices_;
    platform::DeviceCombo* inputDeviceCombo_;
    platform::DeviceCombo* outputDeviceCombo_;
    QHBoxLayout* buttonRow_;
};
