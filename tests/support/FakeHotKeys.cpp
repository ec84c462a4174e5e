#include "FakeHotKeys.h"

using platform::HotKeyCombination;

bool FakeHotKeys::registerHotKey(int id, unsigned modifiers, int virtualKey)
{
    log_.add(QStringLiteral("hotkey register %1 %2 %3").arg(id).arg(modifiers).arg(virtualKey));
    const HotKeyCombination combination {modifiers, virtualKey};
    if (refused_.contains(combination) || !table_.canAdd(id, combination))
        return false;
    table_.add(id, combination);
    return true;
}

void FakeHotKeys::unregisterHotKey(int id)
{
    log_.add(QStringLiteral("hotkey unregister %1").arg(id));
    table_.remove(id);
}

void FakeHotKeys::press(unsigned modifiers, int virtualKey) const
{
    const HotKeyCombination combination {modifiers, virtualKey};
    if (const auto id = table_.find(combination))
        deliver(*id, combination);
}

void FakeHotKeys::refuse(unsigned modifiers, int virtualKey)
{
    refused_.append(HotKeyCombination {modifiers, virtualKey});
}
