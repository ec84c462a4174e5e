#pragma once
// Temporary stand-in until the hot-key layer lands.
#include "platform/Installed.h"
#include <QString>
#include <functional>
namespace platform {
enum : unsigned { ModAlt = 1, ModControl = 2, ModShift = 4 };
struct HotKeyMessage {
    int id;
    unsigned modifiers;
    int virtualKey;
};
class HotKeyService {
public:
    virtual ~HotKeyService() = default;
    virtual bool registerHotKey(int id, unsigned modifiers, int virtualKey) = 0;
    virtual void unregisterHotKey(int id) = 0;
    virtual void setMessageHook(std::function<void(const HotKeyMessage&)> hook) = 0;
};
using HotKeyServices = Installed<HotKeyService>;
int GlobalAddAtom(const QString& name);
} // namespace platform
