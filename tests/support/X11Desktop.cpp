/*
 * Starts openbox and trayer as child processes whose home and XDG folders point into a temporary
 * directory. Each counts as ready once it owns its X selection, which is polled every 10 ms for up
 * to 20 s. Every poll opens a fresh xcb connection. Failures record a reason through fail() and
 * come back as false. The destructor kills whichever of the two still runs and waits for it to
 * end.
 */
#include "X11Desktop.h"

#include <QDeadlineTimer>
#include <QProcessEnvironment>
#include <QThread>
#include <cstdlib>
#include <cstring>
#include <xcb/xcb.h>

namespace {

constexpr int readyTimeoutMs = 20000;
constexpr int pollMs = 10;

// Whether some client owns the selection, asked on a connection of its own.
bool selectionOwned(const QByteArray& name)
{
    // A null display name makes xcb use $DISPLAY. The connection is disconnected on every path,
    // including when it has an error.
    xcb_connection_t* connection = xcb_connect(nullptr, nullptr);
    bool owned = false;
    if (!xcb_connection_has_error(connection)) {
        auto* atom = xcb_intern_atom_reply(connection,
            xcb_intern_atom(connection, 0, uint16_t(name.size()), name.constData()), nullptr);
        // If interning the atom fails, the owner query is skipped. Both replies are heap-allocated
        // by xcb and released with free, which also accepts null.
        auto* owner = atom ? xcb_get_selection_owner_reply(
                          connection, xcb_get_selection_owner(connection, atom->atom), nullptr)
                           : nullptr;
        // XCB_NONE as the owner means no client holds the selection.
        owned = owner && owner->owner != XCB_NONE;
        std::free(owner);
        std::free(atom);
    }
    xcb_disconnect(connection);
    return owned;
}

bool waitForSelection(const QByteArray& name, bool owned)
{
    const QDeadlineTimer deadline(readyTimeoutMs);
    // Polls until ownership matches the wanted state, so the same helper waits both for a program
    // to take a selection and for a killed one to release it.
    while (selectionOwned(name) != owned) {
        if (deadline.hasExpired())
            return false;
        QThread::msleep(pollMs);
    }
    return true;
}

// Where the window stands on the screen, and the screen's width.
struct Placement {
    int right = 0;
    int width = 0;
    int height = 0;
    int screenWidth = 0;
};

Placement placementOf(xcb_window_t window)
{
    Placement placement;
    xcb_connection_t* connection = xcb_connect(nullptr, nullptr);
    if (!xcb_connection_has_error(connection)) {
        // Uses the first screen; the window's origin is translated into that screen's root
        // coordinates.
        const xcb_screen_t* screen = xcb_setup_roots_iterator(xcb_get_setup(connection)).data;
        auto* geometry
            = xcb_get_geometry_reply(connection, xcb_get_geometry(connection, window), nullptr);
        auto* place = xcb_translate_coordinates_reply(
            connection, xcb_translate_coordinates(connection, window, screen->root, 0, 0), nullptr);
        if (geometry && place) {
            // right is the window's right edge on the screen: a 22-pixel icon at x 1256 gives 1278
            // on a 1280-wide screen, 2 pixels from the edge.
            placement = {place->dst_x + geometry->width, geometry->width, geometry->height,
                screen->width_in_pixels};
        }
        std::free(place);
        std::free(geometry);
    }
    xcb_disconnect(connection);
    return placement;
}

} // namespace

X11Desktop::X11Desktop() = default;

X11Desktop::~X11Desktop()
{
    // The tray goes before the window manager. Entries that were never started or have already
    // ended are skipped.
    for (auto* process : {tray_.get(), windowManager_.get()}) {
        if (process && process->state() != QProcess::NotRunning) {
            process->kill();
            process->waitForFinished();
        }
    }
}

bool X11Desktop::startWindowManager()
{
    return start(windowManager_, QStringLiteral("openbox"), {QStringLiteral("--sm-disable")},
        QByteArrayLiteral("WM_S0"));
}

bool X11Desktop::startTray()
{
    return start(tray_, QStringLiteral("trayer"),
        {QStringLiteral("--edge"), QStringLiteral("top"), QStringLiteral("--align"),
            QStringLiteral("right"), QStringLiteral("--widthtype"), QStringLiteral("request"),
            QStringLiteral("--height"), QStringLiteral("24")},
        QByteArrayLiteral("_NET_SYSTEM_TRAY_S0"));
}

bool X11Desktop::killTray()
{
    if (!tray_)
        return fail(QStringLiteral("no tray to end"));
    tray_->kill();
    tray_->waitForFinished();
    // Clearing the pointer lets a later startTray() make a fresh process, and it makes the
    // destructor skip the tray.
    tray_.reset();
    // Succeeds once no client owns the tray selection, polled on the same deadline and interval as
    // start().
    return waitForSelection(QByteArrayLiteral("_NET_SYSTEM_TRAY_S0"), false)
        || fail(QStringLiteral("the tray's selection stays owned"));
}

bool X11Desktop::waitForIconInPlace(unsigned long icon, int size)
{
    constexpr int trayMargin = 2;
    const QDeadlineTimer deadline(readyTimeoutMs);
    for (;;) {
        const Placement placement = placementOf(xcb_window_t(icon));
        // A failed geometry query leaves an all-zero placement, which never matches a positive
        // size, so polling continues until the deadline.
        if (placement.width == size && placement.height == size
            && placement.screenWidth - placement.right <= trayMargin)
            return true;
        if (deadline.hasExpired())
            return fail(QStringLiteral("the tray did not lay the icon out"));
        QThread::msleep(pollMs);
    }
}

bool X11Desktop::start(std::unique_ptr<QProcess>& process, const QString& program,
    const QStringList& arguments, const QByteArray& selection)
{
    if (!dir_.isValid())
        return fail(QStringLiteral("no temporary directory"));
    // Their settings, caches and logs stay in the temporary directory.
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert(QStringLiteral("HOME"), dir_.path());
    environment.insert(QStringLiteral("XDG_CONFIG_HOME"), dir_.filePath(QStringLiteral("config")));
    environment.insert(QStringLiteral("XDG_CACHE_HOME"), dir_.filePath(QStringLiteral("cache")));
    environment.insert(QStringLiteral("XDG_DATA_HOME"), dir_.filePath(QStringLiteral("data")));
    process = std::make_unique<QProcess>();
    process->setProcessEnvironment(environment);
    process->setStandardOutputFile(QProcess::nullDevice());
    // Output is discarded, and error output goes to a log named after the program in the temporary
    // directory.
    process->setStandardErrorFile(dir_.filePath(program + QStringLiteral(".log")));
    process->start(program, arguments);
    // waitForStarted only shows that the program ran; readiness is the selection check below.
    if (!process->waitForStarted())
        return fail(QStringLiteral("cannot run %1: %2").arg(program, process->errorString()));
    if (!waitForSelection(selection, true))
        return fail(
            QStringLiteral("%1 did not take %2").arg(program, QString::fromLatin1(selection)));
    return true;
}

bool X11Desktop::fail(const QString& reason)
{
    // Only the latest reason is kept. Returning false lets callers write return fail(...).
    error_ = reason;
    return false;
}
