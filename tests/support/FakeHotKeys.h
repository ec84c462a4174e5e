#pragma once
// Temporary stand-in until the hot-key layer lands.
#include "EventLog.h"
#include "platform/ui/HotKeys.h"
class FakeHotKeys final : public platform::HotKeyService {
public:
    explicit FakeHotKeys(EventLog& log) : log_(log) { }
    bool registerHotKey(int id, unsigned modifiers, int virtualKey) override
    {
        log_.add(QStringLiteral("hotkey register %1 %2 %3").arg(id).arg(modifiers).arg(virtualKey));
        return true;
    }
    void unregisterHotKey(int id) override
    {
        log_.add(QStringLiteral("hotkey unregister %1").arg(id));
    }
    void setMessageHook(std::function<void(const platform::HotKeyMessage&)> hook) override
    {
        hook_ = std::move(hook);
    }

private:
    EventLog& log_;
    std::function<void(const platform::HotKeyMessage&)> hook_;
};
