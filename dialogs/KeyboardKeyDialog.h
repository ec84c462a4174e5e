#pragma once

#include "station/Language.h"

#include <QDialog>

class QComboBox;
class QLabel;
class StationLanguage;
struct OperatingModes;

// Chooses the key that keys the transmitter in "Teclado" mode: the list's choice is the key.
class KeyboardKeyDialog : public QDialog {
    Q_OBJECT
public:
    KeyboardKeyDialog(OperatingModes& modes, StationLanguage& language);
    ~KeyboardKeyDialog() override;

signals:
    // The operator chose from the list; the dialog closes.
    void keyChosen();

private:
    void writeCaptions(Language language);

    QLabel* promptLabel_;
    QComboBox* keyCombo_;
};
