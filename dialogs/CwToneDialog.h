#pragma once

#include <QDialog>

class CwToneDialog : public QDialog {
    Q_OBJECT
public:
    CwToneDialog();
    ~CwToneDialog() override;
};

extern CwToneDialog* cwToneDialog;
