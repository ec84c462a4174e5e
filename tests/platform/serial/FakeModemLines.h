#pragma once

// The controls of the fake modem-line library, found in the process it is preloaded into; null
// where it is not.

#include <dlfcn.h>

namespace fakeModemLines {

template <class Function> Function* preloaded(const char* name)
{
    return reinterpret_cast<Function*>(dlsym(RTLD_DEFAULT, name));
}

inline const auto setInputs
    = preloaded<void(const char*, int, int)>("vexolan_fake_modem_set_inputs");
inline const auto countChanges = preloaded<void(int)>("vexolan_fake_modem_count_changes");
inline const auto outputs = preloaded<int(const char*)>("vexolan_fake_modem_outputs");
inline const auto setUnplugged
    = preloaded<void(const char*, int)>("vexolan_fake_modem_set_unplugged");

} // namespace fakeModemLines
