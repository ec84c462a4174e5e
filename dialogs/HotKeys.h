/*
 * Declares an empty dialog and the global FormHotKeys pointing at its newest instance.
 */
#pragma once

#include <QDialog>

class TFormHotKeys : public QDialog {
    Q_OBJECT
public:
    TFormHotKeys();
    ~TFormHotKeys() override;
};

extern TFormHotKeys* FormHotKeys;
