#pragma once

#include <QDialog>

class RadioAudioDialog : public QDialog {
    Q_OBJECT
public:
    RadioAudioDialog();
    ~RadioAudioDialog() override;
};

extern RadioAudioDialog* radioAudioDialog;
