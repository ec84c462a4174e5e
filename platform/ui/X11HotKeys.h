#pragma once

#include "platform/ui/HotKeys.h"

#include <QAbstractNativeEventFilter>
#include <QObject>
#include <memory>

namespace platform {

// Hot keys as passive key grabs on the root windows of the application's X connection.
// On a platform other than X11 nothing can be registered. Destroy it before the application.
class X11HotKeys final : public HotKeyService, private QAbstractNativeEventFilter {
public:
    X11HotKeys();
    ~X11HotKeys() override;

    bool registerHotKey(int id, QKeyCombination keys) override;
    void unregisterHotKey(int id) override;

private:
    class Keyboard;

    bool nativeEventFilter(const QByteArray& eventType, void* message, qintptr* result) override;

    std::unique_ptr<Keyboard> keyboard_;
    HotKeyTable table_;
    // Receives the queued presses, so that none is delivered once the service is gone.
    QObject deliveries_;
};

} // namespace platform
