/*
 * Keeps hot key combinations by identifier in a map that is searched linearly by combination.
 * Presses are handed to the message hook when one is set.
 */
#include "platform/ui/HotKeys.h"

namespace platform {

bool HotKeyTable::canAdd(int id, QKeyCombination keys) const
{
    const auto holder = find(keys);
    // Adding a combination again for the identifier that already holds it is allowed.
    return !holder || *holder == id;
}

std::optional<QKeyCombination> HotKeyTable::remove(int id)
{
    const auto entry = entries_.find(id);
    if (entry == entries_.end())
        return std::nullopt;
    const QKeyCombination keys = entry->second;
    entries_.erase(entry);
    return keys;
}

std::optional<int> HotKeyTable::find(QKeyCombination keys) const
{
    for (const auto& [id, held] : entries_) {
        if (held == keys)
            return id;
    }
    return std::nullopt;
}

void HotKeyService::deliver(int id, QKeyCombination keys) const
{
    if (hook_)
        hook_(HotKeyMessage {id, keys});
}

} // namespace platform
