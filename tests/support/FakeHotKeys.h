#pragma once

#include "EventLog.h"
#include "platform/ui/HotKeys.h"

#include <QList>

// Hot keys that log "hotkey register <id> <keys>" ("hotkey register 0 Esc") and
// "hotkey unregister <id>", and deliver the presses a test makes.
class FakeHotKeys final : public platform::HotKeyService {
public:
    explicit FakeHotKeys(EventLog& log) : log_(log) { }

    bool registerHotKey(int id, QKeyCombination keys) override;
    void unregisterHotKey(int id) override;

    // The operator presses the combination anywhere on the desktop.
    void press(QKeyCombination keys) const;
    // Another program holds the combination: registering it fails.
    void refuse(QKeyCombination keys);

    bool isRegistered(int id) const { return table_.entries().contains(id); }

private:
    EventLog& log_;
    platform::HotKeyTable table_;
    QList<QKeyCombination> refused_;
};
