#pragma once

#include <QComboBox>
#include <QStringList>

namespace platform {

// An audio device name: typed, or picked from the devices the sound server lists.
//
// Entering the combo clears it and fills its list from the server; leaving it turns an empty
// text into "Default". Only a move of the focus between this combo and another control of its
// own window is an entry or an exit: its own list opening and closing, a message box or another
// window taking the focus and giving it back are neither, so a pick from the list stays and a
// failing list is reported once. Only a click gives it the focus, never Tab.
class DeviceCombo : public QComboBox {
    Q_OBJECT
public:
    enum class Kind { Capture, Output };

    explicit DeviceCombo(Kind kind, QWidget* parent = nullptr);

    // Clears the text and the list, then lists the server's devices of the combo's kind. A list
    // that cannot be read raises Error and leaves the combo as it was.
    void fillWithDevices();
    // An empty text becomes "Default"; any other text stays.
    void nameDefaultIfEmpty();

signals:
    // After the combo has done its own part of an entry or an exit.
    void entered();
    void exited();

private:
    void followFocus(QWidget* now);
    QStringList devices() const;

    const Kind kind_;
    bool focusInside_ = false;
};

} // namespace platform
