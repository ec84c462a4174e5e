#pragma once

#include "EventLog.h"
#include "platform/ui/HotKeys.h"

#include <QList>

// Hot keys that log "hotkey register <id> <modifiers> <vk>" and "hotkey unregister <id>"
// and deliver the presses a test makes.
class FakeHotKeys final : public platform::HotKeyService {
public:
    explicit FakeHotKeys(EventLog& log) : log_(log) { }

    bool registerHotKey(int id, unsigned modifiers, int virtualKey) override;
    void unregisterHotKey(int id) override;

    // The operator presses the combination anywhere on the desktop.
    void press(unsigned modifiers, int virtualKey) const;
    // Another program holds the combination: registering it fails.
    void refuse(unsigned modifiers, int virtualKey);

    bool isRegistered(int id) const { return table_.entries().contains(id); }

private:
    EventLog& log_;
    platform::HotKeyTable table_;
    QList<platform::HotKeyCombination> refused_;
};
