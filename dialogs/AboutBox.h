#pragma once

#include "station/Language.h"

#include <QDialog>

class QLabel;
class QPushButton;
class StationLanguage;

// The About box: product name, version and credits.
class AboutBox : public QDialog {
    Q_OBJECT
public:
    explicit AboutBox(StationLanguage& language);
    ~AboutBox() override;

private:
    void writeCaptions(Language language);

    QLabel* versionLabel_;
    QLabel* authorLabel_;
};
