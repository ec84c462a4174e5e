#pragma once

#include <QDialog>

class QLabel;
class QPushButton;

// The About box: product name, version and credits.
class TAboutBox : public QDialog {
    Q_OBJECT
public:
    TAboutBox();
    ~TAboutBox() override;

    QLabel* ProgramIcon;
    QLabel* ProductName;
    QLabel* Version;
    QLabel* Copyright;
    QLabel* Comments;
    QPushButton* OKButton;

    void OKButtonClick();
};

extern TAboutBox* AboutBox;
