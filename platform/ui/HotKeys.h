#pragma once

#include "platform/Installed.h"

#include <QKeyCombination>
#include <functional>
#include <map>
#include <optional>

namespace platform {

// What the hook sees when a hot key is pressed: the identifier it was registered under.
struct HotKeyMessage {
    int id = 0;
    QKeyCombination keys;
};

using HotKeyHook = std::function<void(const HotKeyMessage&)>;

// The identifiers of one process's registered hot keys. A combination belongs to one
// identifier at a time.
class HotKeyTable {
public:
    // False when another identifier already holds the combination.
    bool canAdd(int id, QKeyCombination keys) const;
    void add(int id, QKeyCombination keys) { entries_[id] = keys; }
    // The combination the identifier held, if any.
    std::optional<QKeyCombination> remove(int id);
    std::optional<int> find(QKeyCombination keys) const;
    const std::map<int, QKeyCombination>& entries() const { return entries_; }

private:
    std::map<int, QKeyCombination> entries_;
};

// System-wide hot keys. Presses reach the one message hook on the UI thread, whether or not
// a window of the program has the focus.
class HotKeyService {
public:
    virtual ~HotKeyService() = default;

    // False when the system refuses the combination (another program holds it). Registering
    // an identifier again replaces its previous combination.
    virtual bool registerHotKey(int id, QKeyCombination keys) = 0;
    // An identifier that is not registered is ignored.
    virtual void unregisterHotKey(int id) = 0;

    void setMessageHook(HotKeyHook hook) { hook_ = std::move(hook); }

protected:
    // Hands the press of a registered combination to the hook.
    void deliver(int id, QKeyCombination keys) const;

private:
    HotKeyHook hook_;
};

using HotKeyServices = Installed<HotKeyService>;

} // namespace platform
