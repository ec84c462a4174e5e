#pragma once

#include <QRect>
#include <QSize>
#include <array>
#include <optional>
#include <xcb/xcb.h>

namespace platform {

// What an event of the X connection means for the tray icon.
enum class TrayChange { None, TrayAppeared, TrayGone, Docked, Undocked };

// A press or release of a mouse button on the icon.
struct TrayButtonEvent {
    bool press = false;
    int button = 0; // 1 left, 2 middle, 3 right, more for the wheel
    quint32 timeMs = 0;
    friend bool operator==(const TrayButtonEvent&, const TrayButtonEvent&) = default;
};

// The X side of the tray icon: finds the tray through the owner of its selection and docks a
// window of ours in it (the system-tray and XEmbed protocols). Nothing here shows a widget.
class X11TrayDock {
public:
    // The tray gives the icon at least the minimum size.
    X11TrayDock(xcb_connection_t* connection, xcb_window_t icon, QSize minimumSize);
    X11TrayDock(const X11TrayDock&) = delete;
    X11TrayDock& operator=(const X11TrayDock&) = delete;

    // Asks the tray to take the icon; false when there is no tray.
    bool requestDock();
    // Whether the tray is to show the icon. Until the icon is in a tray, it stays unmapped:
    // the tray sizes it when it maps.
    void setMapped(bool mapped);
    // Takes the icon out of its tray, back to the root window out of sight.
    void undock();
    TrayChange interpret(const xcb_generic_event_t* event);
    // The icon's buttons, from core or XInput 2 events (which Qt asks for in place of core
    // ones where the server has them), each press and release once. Nothing for other events.
    std::optional<TrayButtonEvent> buttonEvent(const xcb_generic_event_t* event);
    // The icon's place on the screen.
    QRect iconArea() const;

private:
    xcb_atom_t atom(const char* name) const;
    void writeMinimumSize();
    void watchTray(xcb_window_t owner);
    std::optional<TrayButtonEvent> decodeButton(const xcb_generic_event_t* event) const;

    xcb_connection_t* connection_;
    xcb_window_t icon_;
    QSize minimumSize_;
    xcb_window_t root_ = XCB_NONE;
    xcb_window_t tray_ = XCB_NONE;
    xcb_atom_t selection_;
    xcb_atom_t opcode_;
    xcb_atom_t manager_;
    xcb_atom_t xembedInfo_;
    uint8_t xinputOpcode_ = 0;
    std::array<TrayButtonEvent, 8> recentButtons_ {};
    std::size_t nextRecent_ = 0;
};

} // namespace platform
