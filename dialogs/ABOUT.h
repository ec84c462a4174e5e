#pragma once

#include <QDialog>

class TAboutBox : public QDialog {
    Q_OBJECT
public:
    TAboutBox();
    ~TAboutBox() override;
};

extern TAboutBox* AboutBox;
