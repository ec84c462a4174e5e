#pragma once

#include <QDialog>

class HotKeyList : public QDialog {
    Q_OBJECT
public:
    HotKeyList();
    ~HotKeyList() override;
};

extern HotKeyList* hotKeyList;
