#pragma once

#include <QtGlobal>

namespace platform {

// The one implementation of a platform service in use: the real backend in the program,
// a fake in tests. Installing nullptr removes it.
template <class Service>
class Installed {
public:
    static Service& get()
    {
        if (!slot())
            qFatal("platform service used before one was installed");
        return *slot();
    }
    static void install(Service* service) { slot() = service; }

private:
    static Service*& slot()
    {
        static Service* current = nullptr;
        return current;
    }
};

} // namespace platform
