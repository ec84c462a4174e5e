#pragma once

#include <QDialog>

class VoxDelayDialog : public QDialog {
    Q_OBJECT
public:
    VoxDelayDialog();
    ~VoxDelayDialog() override;
};

extern VoxDelayDialog* voxDelayDialog;
