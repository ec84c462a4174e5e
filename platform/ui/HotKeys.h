#pragma once

#include "platform/Installed.h"

#include <QString>
#include <functional>
#include <map>
#include <optional>

namespace platform {

// Modifier flags of a hot key, with the values Windows gives them.
enum HotKeyModifier : unsigned { ModAlt = 1, ModControl = 2, ModShift = 4 };

// The Windows virtual-key codes of the keys the station uses as hot keys.
enum VirtualKey : int { VkEscape = 27, VkHome = 36, Vk0 = 48, Vk9 = 57 };

// A key combination: the modifier flags and the virtual-key code.
struct HotKeyCombination {
    unsigned modifiers = 0;
    int virtualKey = 0;
    friend bool operator==(const HotKeyCombination&, const HotKeyCombination&) = default;
};

// What the application's message hook sees when a hot key is pressed.
struct HotKeyMessage {
    int id = 0;
    unsigned modifiers = 0;
    int virtualKey = 0;
};

using HotKeyHook = std::function<void(const HotKeyMessage&)>;

// The identifiers of one process's registered hot keys. A combination belongs to one
// identifier at a time.
class HotKeyTable {
public:
    // False when another identifier already holds the combination.
    bool canAdd(int id, const HotKeyCombination& combination) const;
    void add(int id, const HotKeyCombination& combination) { entries_[id] = combination; }
    // The combination the identifier held, if any.
    std::optional<HotKeyCombination> remove(int id);
    std::optional<int> find(const HotKeyCombination& combination) const;
    const std::map<int, HotKeyCombination>& entries() const { return entries_; }

private:
    std::map<int, HotKeyCombination> entries_;
};

// System-wide hot keys. Presses reach the one message hook on the UI thread, whether or not
// a window of the program has the focus.
class HotKeyService {
public:
    virtual ~HotKeyService() = default;

    // False when the system refuses the combination (another program holds it). Registering
    // an identifier again replaces its previous combination.
    virtual bool registerHotKey(int id, unsigned modifiers, int virtualKey) = 0;
    // An identifier that is not registered is ignored.
    virtual void unregisterHotKey(int id) = 0;

    void setMessageHook(HotKeyHook hook) { hook_ = std::move(hook); }

protected:
    // Hands the press of a registered combination to the hook.
    void deliver(int id, const HotKeyCombination& combination) const;

private:
    HotKeyHook hook_;
};

using HotKeyServices = Installed<HotKeyService>;

// The process's atom table: the same name (letter case ignored) gives the same identifier,
// from 0xC000 up. UI thread only.
int addGlobalAtom(const QString& name);

} // namespace platform
