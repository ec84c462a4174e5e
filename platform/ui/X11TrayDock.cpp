/*
 * Carries out the X side of docking a window into a system tray. It finds the tray as the owner of
 * the per-screen _NET_SYSTEM_TRAY_S selection, asks it by client message to embed the icon window,
 * and keeps the window's XEmbed mapped flag. The constructor interns the atoms and adds structure
 * notification to the root window's mask, so that a starting tray's MANAGER announcement reaches
 * the connection. interpret() and buttonEvent() are handed events and turn them into tray changes
 * and deduplicated button events. tray_ is the shared state: requestDock() sets it and the tray's
 * DestroyNotify clears it.
 */
#include "platform/ui/X11TrayDock.h"

#include "platform/ui/X11DeviceEvents.h"

#include <QByteArray>
#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <memory>

namespace platform {

namespace {

// Sent as the second data word of the dock request.
constexpr uint32_t requestDockOpcode = 0;
constexpr uint32_t xembedVersion = 0;
// The flag bit in the second word of _XEMBED_INFO; a 0 there leaves the icon unmapped.
constexpr uint32_t xembedMapped = 1;
constexpr uint32_t minimumSizeHint = 1 << 4;
// WM_SIZE_HINTS is 18 32-bit words. The minimum width and height are words 5 and 6, and bit 4 of
// word 0 says they are set.
constexpr int sizeHintsLength = 18;
constexpr int minimumWidthField = 5;
// Far off the left and top of any screen, so the undocked icon is out of sight.
constexpr int16_t parkedAt = -10000;

template <class Reply> using ReplyPtr = std::unique_ptr<Reply, decltype(&std::free)>;

template <class Reply> ReplyPtr<Reply> owned(Reply* reply)
{
    return ReplyPtr<Reply>(reply, &std::free);
}

// The screen the program shows on: the one $DISPLAY names.
int displayScreen()
{
    char* host = nullptr;
    int display = 0;
    int screen = 0;
    // An unparsable $DISPLAY falls back to screen 0.
    if (!xcb_parse_display(nullptr, &host, &display, &screen))
        screen = 0;
    std::free(host);
    return screen;
}

xcb_window_t rootOf(xcb_connection_t* connection, int screen)
{
    auto roots = xcb_setup_roots_iterator(xcb_get_setup(connection));
    // Stops at the last screen, so a screen number beyond the count yields the last root and does
    // not run off the list.
    for (int i = 0; i < screen && roots.rem > 1; ++i)
        xcb_screen_next(&roots);
    return roots.data->root;
}

} // namespace

X11TrayDock::X11TrayDock(xcb_connection_t* connection, xcb_window_t icon, QSize minimumSize)
    : connection_(connection),
      icon_(icon),
      minimumSize_(minimumSize)
{
    const int screen = displayScreen();
    root_ = rootOf(connection, screen);
    // For screen 1 this is _NET_SYSTEM_TRAY_S1.
    selection_ = atom(QByteArray("_NET_SYSTEM_TRAY_S" + QByteArray::number(screen)).constData());
    opcode_ = atom("_NET_SYSTEM_TRAY_OPCODE");
    manager_ = atom("MANAGER");

    // A tray that starts announces itself to the root window's structure listeners; the mask
    // Qt chose for the root window stays.
    const auto attributes = owned(xcb_get_window_attributes_reply(
        connection, xcb_get_window_attributes(connection, root_), nullptr));
    // your_event_mask is this client's own mask on the root. If the query fails, only structure
    // notification is selected.
    const uint32_t rootMask
        = (attributes ? attributes->your_event_mask : 0) | XCB_EVENT_MASK_STRUCTURE_NOTIFY;
    xcb_change_window_attributes(connection, root_, XCB_CW_EVENT_MASK, &rootMask);

    xembedInfo_ = atom("_XEMBED_INFO");
    // Written here, so the property already exists before any dock request can be sent.
    setMapped(false);

    xinputOpcode_ = xinputOpcode(connection);
    xcb_flush(connection);
}

void X11TrayDock::setMapped(bool mapped)
{
    // Replace mode, format 32, two items: the XEmbed version word and the flags word.
    const uint32_t info[] = {xembedVersion, mapped ? xembedMapped : 0};
    xcb_change_property(
        connection_, XCB_PROP_MODE_REPLACE, icon_, xembedInfo_, xembedInfo_, 32, 2, info);
    xcb_flush(connection_);
}

void X11TrayDock::writeMinimumSize()
{
    // A tray sizes an icon by its minimum; without one it gets a single pixel. Qt writes the
    // hints anew when it shows the window, so they go with every request too.
    uint32_t hints[sizeHintsLength] = {minimumSizeHint};
    // The other words stay zero, so only the minimum size is stated.
    hints[minimumWidthField] = uint32_t(minimumSize_.width());
    hints[minimumWidthField + 1] = uint32_t(minimumSize_.height());
    xcb_change_property(connection_, XCB_PROP_MODE_REPLACE, icon_, XCB_ATOM_WM_NORMAL_HINTS,
        XCB_ATOM_WM_SIZE_HINTS, 32, sizeHintsLength, hints);
    xcb_flush(connection_);
}

xcb_atom_t X11TrayDock::atom(const char* name) const
{
    const auto reply = owned(xcb_intern_atom_reply(
        connection_, xcb_intern_atom(connection_, 0, uint16_t(std::strlen(name)), name), nullptr));
    // only_if_exists is 0, so the atom is created if needed; without a reply the result is
    // XCB_NONE.
    return reply ? reply->atom : xcb_atom_t(XCB_NONE);
}

void X11TrayDock::watchTray(xcb_window_t owner)
{
    tray_ = XCB_NONE;
    if (owner == XCB_NONE)
        return;
    // Its end comes as its destruction; a tray gone before this is no tray.
    const uint32_t mask = XCB_EVENT_MASK_STRUCTURE_NOTIFY;
    // The checked request is awaited here, and any error leaves tray_ unset, so requestDock()
    // sends nothing. The mask is this client's own on that window; other clients' selections are
    // untouched.
    const auto error = owned(xcb_request_check(connection_,
        xcb_change_window_attributes_checked(connection_, owner, XCB_CW_EVENT_MASK, &mask)));
    if (!error)
        tray_ = owner;
}

bool X11TrayDock::requestDock()
{
    const auto owner = owned(xcb_get_selection_owner_reply(
        connection_, xcb_get_selection_owner(connection_, selection_), nullptr));
    // The owner is read anew on each call, so a tray that replaced an earlier one is the one
    // asked.
    watchTray(owner ? owner->owner : xcb_window_t(XCB_NONE));
    if (tray_ == XCB_NONE)
        return false;
    writeMinimumSize();
    xcb_client_message_event_t message {};
    message.response_type = XCB_CLIENT_MESSAGE;
    message.format = 32;
    message.window = tray_;
    message.type = opcode_;
    // data32[0] is the time stamp, [1] the opcode and [2] the window to embed.
    message.data.data32[0] = XCB_CURRENT_TIME;
    message.data.data32[1] = requestDockOpcode;
    message.data.data32[2] = icon_;
    // With no propagation and an empty event mask, the server delivers the message to the client
    // that created the tray window.
    xcb_send_event(
        connection_, 0, tray_, XCB_EVENT_MASK_NO_EVENT, reinterpret_cast<const char*>(&message));
    xcb_flush(connection_);
    return true;
}

void X11TrayDock::undock()
{
    // Reparenting to the root brings a ReparentNotify whose parent is the root, which interpret()
    // turns into Undocked.
    xcb_reparent_window(connection_, icon_, root_, parkedAt, parkedAt);
    xcb_flush(connection_);
}

TrayChange X11TrayDock::interpret(const xcb_generic_event_t* event)
{
    switch (event->response_type & 0x7f) {
    case XCB_CLIENT_MESSAGE: {
        const auto& message = *reinterpret_cast<const xcb_client_message_event_t*>(event);
        // A starting tray names its selection in the second data word; an announcement for another
        // screen's selection is ignored.
        const bool announcesTray = message.window == root_ && message.type == manager_
            && message.format == 32 && message.data.data32[1] == selection_;
        return announcesTray ? TrayChange::TrayAppeared : TrayChange::None;
    }
    case XCB_DESTROY_NOTIFY: {
        const auto& destroyed = *reinterpret_cast<const xcb_destroy_notify_event_t*>(event);
        // The destruction of any other window, or any destruction while no tray is watched, means
        // nothing here.
        if (tray_ == XCB_NONE || destroyed.window != tray_)
            return TrayChange::None;
        tray_ = XCB_NONE;
        return TrayChange::TrayGone;
    }
    case XCB_REPARENT_NOTIFY: {
        const auto& moved = *reinterpret_cast<const xcb_reparent_notify_event_t*>(event);
        if (moved.window != icon_)
            return TrayChange::None;
        // A reparent of the icon to any window other than the root counts as docked.
        return moved.parent == root_ ? TrayChange::Undocked : TrayChange::Docked;
    }
    default:
        return TrayChange::None;
    }
}

std::optional<TrayButtonEvent> X11TrayDock::buttonEvent(const xcb_generic_event_t* event)
{
    const auto button = decodeButton(event);
    if (!button)
        return std::nullopt;
    // XInput 2 reports a press and its release for the mouse itself and for the master pointer
    // it drives, in either order and sometimes far apart: same button, same time.
    if (std::ranges::find(recentButtons_, *button) != recentButtons_.end())
        return std::nullopt;
    // recentButtons_ is a ring of the last eight distinct events, and duplicates are never added.
    // With nextRecent_ at 7 the event goes to slot 7 and the index wraps to 0, so the ninth
    // distinct event overwrites the oldest. A copy arriving after eight other events gets through.
    recentButtons_[nextRecent_] = *button;
    nextRecent_ = (nextRecent_ + 1) % recentButtons_.size();
    return button;
}

std::optional<TrayButtonEvent> X11TrayDock::decodeButton(const xcb_generic_event_t* event) const
{
    const uint8_t type = event->response_type & 0x7f;
    if (type == XCB_BUTTON_PRESS || type == XCB_BUTTON_RELEASE) {
        const auto& core = *reinterpret_cast<const xcb_button_press_event_t*>(event);
        // Only events on the icon window itself count.
        if (core.event != icon_)
            return std::nullopt;
        return TrayButtonEvent {type == XCB_BUTTON_PRESS, core.detail, core.time};
    }
    // Without the extension, only core events carry buttons.
    if (type != XCB_GE_GENERIC || xinputOpcode_ == 0)
        return std::nullopt;
    const auto& xi = *reinterpret_cast<const XiDeviceEvent*>(event);
    if (xi.extension != xinputOpcode_
        || (xi.eventType != xiButtonPress && xi.eventType != xiButtonRelease) || xi.event != icon_)
        return std::nullopt;
    // XInput 2 gives a 32-bit detail; it is narrowed to int for the button field.
    return TrayButtonEvent {xi.eventType == xiButtonPress, int(xi.detail), xi.time};
}

QRect X11TrayDock::iconArea() const
{
    const auto geometry
        = owned(xcb_get_geometry_reply(connection_, xcb_get_geometry(connection_, icon_), nullptr));
    // Translating the icon's origin to root coordinates gives its place on the screen, whichever
    // tray window holds it.
    const auto place = owned(xcb_translate_coordinates_reply(
        connection_, xcb_translate_coordinates(connection_, icon_, root_, 0, 0), nullptr));
    // If either query fails, the result is an empty rectangle.
    if (!geometry || !place)
        return {};
    return QRect(place->dst_x, place->dst_y, geometry->width, geometry->height);
}

} // namespace platform
