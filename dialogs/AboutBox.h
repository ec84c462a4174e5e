#pragma once

#include <QDialog>

class QLabel;
class QPushButton;

// The About box: product name, version and credits.
class AboutBox : public QDialog {
    Q_OBJECT
public:
    AboutBox();
    ~AboutBox() override;

    QLabel* versionLabel;
    QLabel* authorLabel;
    QPushButton* okButton;

    void onOkButtonClicked();
};

extern AboutBox* aboutBox;
