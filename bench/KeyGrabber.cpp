// Another X client that wants the keyboard, for the soak: "keys" grabs Ctrl+2 and Ctrl+3 on
// the root window, as another program's global shortcuts would; "keyboard" takes the whole
// keyboard, as a popup or a screen locker does. Prints "ready" once the server granted the
// grab and holds it until it is killed.
#include <X11/keysym.h>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <unistd.h>
#include <xcb/xcb.h>
#include <xcb/xcb_keysyms.h>

namespace {

// Every lock combination, since a passive grab matches the modifier state exactly.
constexpr uint16_t lockMasks[]
    = {0, XCB_MOD_MASK_LOCK, XCB_MOD_MASK_2, XCB_MOD_MASK_LOCK | XCB_MOD_MASK_2};

bool grabKey(xcb_connection_t* connection, xcb_window_t root, xcb_key_symbols_t* symbols,
    xcb_keysym_t keysym)
{
    std::unique_ptr<xcb_keycode_t, decltype(&std::free)> keycodes(
        xcb_key_symbols_get_keycode(symbols, keysym), &std::free);
    if (!keycodes || *keycodes == XCB_NO_SYMBOL)
        return false;
    for (const xcb_keycode_t* code = keycodes.get(); *code != XCB_NO_SYMBOL; ++code) {
        for (uint16_t lock : lockMasks) {
            const auto cookie = xcb_grab_key_checked(connection, 1, root,
                XCB_MOD_MASK_CONTROL | lock, *code, XCB_GRAB_MODE_ASYNC, XCB_GRAB_MODE_ASYNC);
            if (xcb_generic_error_t* error = xcb_request_check(connection, cookie)) {
                std::free(error);
                return false;
            }
        }
    }
    return true;
}

bool grabKeys(xcb_connection_t* connection, xcb_window_t root)
{
    xcb_key_symbols_t* symbols = xcb_key_symbols_alloc(connection);
    const bool granted
        = grabKey(connection, root, symbols, XK_2) && grabKey(connection, root, symbols, XK_3);
    xcb_key_symbols_free(symbols);
    return granted;
}

bool grabKeyboard(xcb_connection_t* connection, xcb_window_t root)
{
    const auto cookie = xcb_grab_keyboard(
        connection, 0, root, XCB_CURRENT_TIME, XCB_GRAB_MODE_ASYNC, XCB_GRAB_MODE_ASYNC);
    xcb_grab_keyboard_reply_t* reply = xcb_grab_keyboard_reply(connection, cookie, nullptr);
    const bool granted = reply && reply->status == XCB_GRAB_STATUS_SUCCESS;
    std::free(reply);
    return granted;
}

} // namespace

int main(int argc, char** argv)
{
    const bool keys = argc == 2 && std::strcmp(argv[1], "keys") == 0;
    if (!keys && !(argc == 2 && std::strcmp(argv[1], "keyboard") == 0)) {
        std::fprintf(stderr, "usage: %s keys|keyboard\n", argv[0]);
        return 2;
    }
    xcb_connection_t* connection = xcb_connect(nullptr, nullptr);
    if (xcb_connection_has_error(connection)) {
        std::fprintf(stderr, "cannot connect to the X server\n");
        return 1;
    }
    const xcb_window_t root = xcb_setup_roots_iterator(xcb_get_setup(connection)).data->root;
    if (!(keys ? grabKeys(connection, root) : grabKeyboard(connection, root))) {
        std::fprintf(stderr, "the X server refused the grab\n");
        return 1;
    }
    std::printf("ready\n");
    std::fflush(stdout);
    // Events are read so that the server never stalls on this client.
    while (xcb_generic_event_t* event = xcb_wait_for_event(connection))
        std::free(event);
    return 0;
}
