/*
 * Clears, for the calling thread, the effective capabilities that let root bypass file
 * permissions, and on destruction restores the saved effective sets, but only if the clearing
 * succeeded.
 */
#include "WithoutRootFileAccess.h"

#include <linux/capability.h>
#include <sys/syscall.h>
#include <unistd.h>

namespace {

bool capabilities(__user_cap_data_struct (&data)[2], bool set)
{
    __user_cap_header_struct header {_LINUX_CAPABILITY_VERSION_3, 0};
    return syscall(set ? SYS_capset : SYS_capget, &header, data) == 0;
}

constexpr unsigned bit(int capability)
{
    // All three capabilities used here are below 32, so they sit in the first data word.
    return 1u << (capability % 32);
}

} // namespace

WithoutRootFileAccess::WithoutRootFileAccess()
{
    __user_cap_data_struct data[2] {};
    if (!capabilities(data, false))
        return;
    savedEffective_[0] = data[0].effective;
    savedEffective_[1] = data[1].effective;
    data[0].effective &= ~(bit(CAP_DAC_OVERRIDE) | bit(CAP_DAC_READ_SEARCH) | bit(CAP_FOWNER));
    // If capset fails, changed_ stays false and the destructor leaves the capabilities as they
    // are.
    changed_ = capabilities(data, true);
}

WithoutRootFileAccess::~WithoutRootFileAccess()
{
    if (!changed_)
        return;
    __user_cap_data_struct data[2] {};
    if (!capabilities(data, false))
        return;
    data[0].effective = savedEffective_[0];
    data[1].effective = savedEffective_[1];
    capabilities(data, true);
}
