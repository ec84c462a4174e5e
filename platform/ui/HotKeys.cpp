#include "platform/ui/HotKeys.h"

#include <QHash>

namespace platform {

bool HotKeyTable::canAdd(int id, const HotKeyCombination& combination) const
{
    const auto holder = find(combination);
    return !holder || *holder == id;
}

std::optional<HotKeyCombination> HotKeyTable::remove(int id)
{
    const auto entry = entries_.find(id);
    if (entry == entries_.end())
        return std::nullopt;
    const HotKeyCombination combination = entry->second;
    entries_.erase(entry);
    return combination;
}

std::optional<int> HotKeyTable::find(const HotKeyCombination& combination) const
{
    for (const auto& [id, held] : entries_) {
        if (held == combination)
            return id;
    }
    return std::nullopt;
}

void HotKeyService::deliver(int id, const HotKeyCombination& combination) const
{
    if (hook_)
        hook_(HotKeyMessage {id, combination.modifiers, combination.virtualKey});
}

int addGlobalAtom(const QString& name)
{
    constexpr int firstAtom = 0xC000;
    static QHash<QString, int> atoms;
    const QString key = name.toCaseFolded();
    const auto known = atoms.constFind(key);
    if (known != atoms.constEnd())
        return *known;
    const int atom = firstAtom + int(atoms.size());
    atoms.insert(key, atom);
    return atom;
}

} // namespace platform
