#include "platform/ui/X11HotKeys.h"

#include <QGuiApplication>
#include <X11/keysym.h>
#include <algorithm>
#include <array>
#include <cstdlib>
#include <map>
#include <utility>
#include <vector>
#include <xcb/xcb.h>
#include <xcb/xcb_keysyms.h>

namespace platform {

namespace {

// A grab matches the modifier state exactly, so each combination is also grabbed with
// Caps Lock and Num Lock (Mod2 on every common keyboard map) on.
constexpr uint16_t lockVariants[]
    = {0, XCB_MOD_MASK_LOCK, XCB_MOD_MASK_2, XCB_MOD_MASK_LOCK | XCB_MOD_MASK_2};
constexpr uint16_t lockModifiers = XCB_MOD_MASK_LOCK | XCB_MOD_MASK_2;
constexpr uint16_t allModifiers = 0xff;

// The keys a hot key can be: Esc, Home and the digits of the main block.
std::optional<xcb_keysym_t> keysymOf(Qt::Key key)
{
    if (key == Qt::Key_Escape)
        return XK_Escape;
    if (key == Qt::Key_Home)
        return XK_Home;
    if (key >= Qt::Key_0 && key <= Qt::Key_9)
        return XK_0 + xcb_keysym_t(key - Qt::Key_0);
    return std::nullopt;
}

std::optional<uint16_t> xModifiersOf(Qt::KeyboardModifiers modifiers)
{
    constexpr std::pair<Qt::KeyboardModifier, uint16_t> masks[] = {
        {Qt::ShiftModifier, XCB_MOD_MASK_SHIFT},
        {Qt::ControlModifier, XCB_MOD_MASK_CONTROL},
        {Qt::AltModifier, XCB_MOD_MASK_1},
    };
    uint16_t mask = 0;
    for (const auto& [modifier, xMask] : masks) {
        if (modifiers.testFlag(modifier))
            mask |= xMask;
        modifiers.setFlag(modifier, false);
    }
    if (modifiers != Qt::NoModifier)
        return std::nullopt;
    return mask;
}

// The keys and modifiers one registration holds.
struct KeyGrab {
    uint16_t modifiers = 0;
    std::vector<xcb_keycode_t> keycodes;

    bool matches(const xcb_key_press_event_t& press) const
    {
        return (press.state & allModifiers & ~lockModifiers) == modifiers
            && std::ranges::find(keycodes, press.detail) != keycodes.end();
    }
};

} // namespace

// The X side: the connection Qt reads events from, its keyboard map and its root windows.
class X11HotKeys::Keyboard {
public:
    explicit Keyboard(xcb_connection_t* connection);
    ~Keyboard();
    Keyboard(const Keyboard&) = delete;
    Keyboard& operator=(const Keyboard&) = delete;

    std::vector<xcb_keycode_t> keycodesOf(xcb_keysym_t keysym) const;
    // False when the server refused any part of the grab; the parts it granted stay.
    bool grab(const KeyGrab& keys) const;
    void ungrab(const KeyGrab& keys) const;
    bool isRoot(xcb_window_t window) const
    {
        return std::ranges::find(roots_, window) != roots_.end();
    }

    std::map<int, KeyGrab> grabs;
    // When each key was last let go on a root window. The keyboard repeats a held key as a
    // release and a press with one time stamp.
    std::array<xcb_timestamp_t, 256> releaseTimes {};

private:
    template <class Request> void forEachGrab(const KeyGrab& keys, Request request) const;

    xcb_connection_t* connection_;
    xcb_key_symbols_t* symbols_;
    std::vector<xcb_window_t> roots_;
};

X11HotKeys::Keyboard::Keyboard(xcb_connection_t* connection)
    : connection_(connection),
      symbols_(xcb_key_symbols_alloc(connection))
{
    for (auto screen = xcb_setup_roots_iterator(xcb_get_setup(connection)); screen.rem;
         xcb_screen_next(&screen))
        roots_.push_back(screen.data->root);
}

X11HotKeys::Keyboard::~Keyboard()
{
    for (const auto& [id, keys] : grabs)
        ungrab(keys);
    xcb_key_symbols_free(symbols_);
}

std::vector<xcb_keycode_t> X11HotKeys::Keyboard::keycodesOf(xcb_keysym_t keysym) const
{
    std::vector<xcb_keycode_t> keycodes;
    xcb_keycode_t* found = xcb_key_symbols_get_keycode(symbols_, keysym);
    for (xcb_keycode_t* code = found; code && *code != XCB_NO_SYMBOL; ++code)
        keycodes.push_back(*code);
    free(found);
    return keycodes;
}

template <class Request>
void X11HotKeys::Keyboard::forEachGrab(const KeyGrab& keys, Request request) const
{
    for (xcb_window_t root : roots_) {
        for (xcb_keycode_t keycode : keys.keycodes) {
            for (uint16_t locks : lockVariants)
                request(root, uint16_t(keys.modifiers | locks), keycode);
        }
    }
}

bool X11HotKeys::Keyboard::grab(const KeyGrab& keys) const
{
    std::vector<xcb_void_cookie_t> cookies;
    // Not owner events: the key goes to the root window even when one of our own windows
    // has the focus, so no window of the program sees it.
    forEachGrab(keys, [&](xcb_window_t root, uint16_t modifiers, xcb_keycode_t keycode) {
        cookies.push_back(xcb_grab_key_checked(
            connection_, 0, root, modifiers, keycode, XCB_GRAB_MODE_ASYNC, XCB_GRAB_MODE_ASYNC));
    });
    bool granted = true;
    for (xcb_void_cookie_t cookie : cookies) {
        if (xcb_generic_error_t* error = xcb_request_check(connection_, cookie)) {
            granted = false; // BadAccess: another client holds this combination
            free(error);
        }
    }
    return granted;
}

void X11HotKeys::Keyboard::ungrab(const KeyGrab& keys) const
{
    forEachGrab(keys, [&](xcb_window_t root, uint16_t modifiers, xcb_keycode_t keycode) {
        xcb_ungrab_key(connection_, keycode, root, modifiers);
    });
    // A round trip, so that the keys are free for other programs once this returns.
    free(xcb_get_input_focus_reply(connection_, xcb_get_input_focus(connection_), nullptr));
}

X11HotKeys::X11HotKeys()
{
    const auto* x11
        = qGuiApp ? qGuiApp->nativeInterface<QNativeInterface::QX11Application>() : nullptr;
    if (!x11 || !x11->connection())
        return;
    keyboard_ = std::make_unique<Keyboard>(x11->connection());
    qGuiApp->installNativeEventFilter(this);
}

X11HotKeys::~X11HotKeys()
{
    if (keyboard_ && qGuiApp)
        qGuiApp->removeNativeEventFilter(this);
}

bool X11HotKeys::registerHotKey(int id, QKeyCombination combination)
{
    const auto keysym = keysymOf(combination.key());
    const auto modifiers = xModifiersOf(combination.keyboardModifiers());
    if (!keyboard_ || !keysym || !modifiers || !table_.canAdd(id, combination))
        return false;
    if (table_.find(combination))
        return true; // this identifier holds it already
    const KeyGrab keys {*modifiers, keyboard_->keycodesOf(*keysym)};
    if (keys.keycodes.empty())
        return false;
    if (!keyboard_->grab(keys)) {
        keyboard_->ungrab(keys);
        return false;
    }
    unregisterHotKey(id);
    table_.add(id, combination);
    keyboard_->grabs[id] = keys;
    return true;
}

void X11HotKeys::unregisterHotKey(int id)
{
    if (!table_.remove(id))
        return;
    if (const auto grab = keyboard_->grabs.extract(id))
        keyboard_->ungrab(grab.mapped());
}

bool X11HotKeys::nativeEventFilter(const QByteArray& eventType, void* message, qintptr*)
{
    if (eventType != "xcb_generic_event_t")
        return false;
    const auto* event = static_cast<const xcb_generic_event_t*>(message);
    const uint8_t type = event->response_type & 0x7f;
    if (type != XCB_KEY_PRESS && type != XCB_KEY_RELEASE)
        return false;
    const auto& key = *reinterpret_cast<const xcb_key_press_event_t*>(event);
    if (!keyboard_->isRoot(key.event))
        return false;
    if (type == XCB_KEY_RELEASE) {
        keyboard_->releaseTimes[key.detail] = key.time;
        return false;
    }
    // A held hot key acts once: a repeated Esc would switch a latched transmission on and off
    // until it is let go.
    const bool repeated = keyboard_->releaseTimes[key.detail] == key.time;
    for (const auto& [id, keys] : keyboard_->grabs) {
        if (keys.matches(key)) {
            if (repeated)
                return true;
            // Later, outside X event processing: the hook may show a box, with its own event
            // loop, or register and unregister keys.
            QMetaObject::invokeMethod(
                &deliveries_,
                [this, id, combination = table_.entries().at(id)] { deliver(id, combination); },
                Qt::QueuedConnection);
            return true;
        }
    }
    return false;
}

} // namespace platform
