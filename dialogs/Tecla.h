#pragma once

#include <QDialog>

class TFormTecla : public QDialog {
    Q_OBJECT
public:
    TFormTecla();
    ~TFormTecla() override;
};

extern TFormTecla* FormTecla;
