#pragma once

// XInput 2 button events as they arrive in an xcb event: where Qt takes the mouse through
// XInput 2, they come in place of the core button events.

#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <xcb/xcb.h>

namespace platform {

constexpr uint16_t xiButtonPress = 4;
constexpr uint16_t xiButtonRelease = 5;

// The head of an XInput 2 device event, as it stands in the first 32 bytes.
struct XiDeviceEvent {
    uint8_t responseType;
    uint8_t extension;
    uint16_t sequence;
    uint32_t length;
    uint16_t eventType;
    uint16_t deviceId;
    uint32_t time;
    uint32_t detail;
    uint32_t root;
    uint32_t event;
    uint32_t child;
};
static_assert(sizeof(XiDeviceEvent) == 32);

// The major opcode XInput events carry on this connection; 0 without the extension.
inline uint8_t xinputOpcode(xcb_connection_t* connection)
{
    static const char name[] = "XInputExtension";
    const std::unique_ptr<xcb_query_extension_reply_t, decltype(&std::free)> reply(
        xcb_query_extension_reply(
            connection, xcb_query_extension(connection, std::strlen(name), name), nullptr),
        &std::free);
    return reply && reply->present ? reply->major_opcode : 0;
}

} // namespace platform
