/*
 * Fakes hot keys over a HotKeyTable: registration adds unless the combination is refused or the
 * table rejects it, and press delivers through the table's lookup.
 */
#include "FakeHotKeys.h"

#include <QKeySequence>

bool FakeHotKeys::registerHotKey(int id, QKeyCombination keys)
{
    // Every attempt is logged before the checks, including refused ones.
    log_.add(QStringLiteral("hotkey register %1 %2").arg(id).arg(QKeySequence(keys).toString()));
    if (refused_.contains(keys) || !table_.canAdd(id, keys))
        return false;
    table_.add(id, keys);
    return true;
}

void FakeHotKeys::unregisterHotKey(int id)
{
    log_.add(QStringLiteral("hotkey unregister %1").arg(id));
    table_.remove(id);
}

void FakeHotKeys::press(QKeyCombination keys) const
{
    if (const auto id = table_.find(keys))
        deliver(*id, keys);
}

void FakeHotKeys::refuse(QKeyCombination keys)
{
    refused_.append(keys);
}
