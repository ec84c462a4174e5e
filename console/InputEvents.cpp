// Routes the operator's keys and mouse buttons to the station and to the main window's handlers.
#include "console/MainWindow.h"

#include "platform/ui/ErrorGuard.h"
#include "platform/ui/KeyPreview.h"
#include "platform/ui/WindowInputLoss.h"
#include "platform/ui/X11BlockedReleases.h"
#include "station/Station.h"

#include <QCheckBox>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPushButton>

namespace {

// The element a key sends in CW mode: '.' and '-' of the main block.
std::optional<CwKeyer::Element> cwElementOf(int virtualKey)
{
    switch (virtualKey) {
    case platform::VkPeriodKey:
        return CwKeyer::Element::Dot;
    case platform::VkMinusKey:
        return CwKeyer::Element::Dash;
    default:
        return std::nullopt;
    }
}

} // namespace

void MainWindow::bindInputEvents()
{
    auto* preview = new platform::KeyPreview(this);
    connect(preview, &platform::KeyPreview::keyDown, this, &MainWindow::routeKeyDown);
    connect(preview, &platform::KeyPreview::keyUp, this, &MainWindow::routeKeyUp);
    auto* dropped = new platform::X11BlockedReleases(this);
    connect(dropped, &platform::X11BlockedReleases::keyReleased, preview,
        &platform::KeyPreview::releaseKey);
    connect(dropped, &platform::X11BlockedReleases::buttonReleased, this,
        &MainWindow::routeDroppedButtonRelease);
    connect(new platform::WindowInputLoss(this), &platform::WindowInputLoss::lost, this,
        &MainWindow::releaseHeldPttButtons);
    ui_.pttButton->installEventFilter(this);
    ui_.secondsEdit->installEventFilter(this);
    for (QWidget* background : ui_.background)
        background->installEventFilter(this);
}

void MainWindow::onKeyPressed(const platform::KeyStroke& key)
{
    station_.messages().interruptForInput();
    if (const auto element = cwElementOf(key.virtualKey))
        station_.cw().send(*element, key.repeat);
    station_.ptt().keyPressed(Qt::Key(key.qtKey), key.repeat);
}

void MainWindow::routeKeyDown(const platform::KeyStroke& key)
{
    platform::guarded([&] { onKeyPressed(key); });
    if (key.repeat || key.text.isEmpty())
        return;
    if (key.target == ui_.pttButton) {
        if (key.qtKey == Qt::Key_Return || key.qtKey == Qt::Key_Enter)
            ui_.pttButton->click();
        else if (key.text.front() == QLatin1Char(' '))
            platform::guarded([this] { station_.ptt().press(PttKeying::Hand::Keyboard); });
    } else if (key.target == ui_.repeatCheck) {
        platform::guarded([this] { onRepeatCheckCharTyped(); });
    }
}

void MainWindow::routeKeyUp(const platform::KeyStroke& key)
{
    platform::guarded([this] { station_.ptt().keyReleased(); });
    if (key.target == ui_.pttButton)
        platform::guarded([this] { station_.ptt().spaceReleased(); });
}

// A release of a button held on the P.T.T. button that never reached it: a box blocked the
// window, or the window can no longer get it.
void MainWindow::routeDroppedButtonRelease(Qt::MouseButton button)
{
    if (!pttButtonsHeld_.testFlag(button))
        return;
    pttButtonsHeld_.setFlag(button, false);
    ui_.pttButton->setDown(false);
    platform::guarded([this] { station_.ptt().buttonReleased(); });
}

void MainWindow::releaseHeldPttButtons()
{
    const Qt::MouseButtons held = pttButtonsHeld_;
    for (auto button = Qt::LeftButton; button <= Qt::MaxMouseButton;
         button = Qt::MouseButton(button << 1)) {
        if (held.testFlag(button))
            routeDroppedButtonRelease(button);
    }
}

void MainWindow::routePttButton(bool press, Qt::MouseButton button)
{
    // Let go already, when the window lost it: a late release releases nothing again.
    if (!press && !pttButtonsHeld_.testFlag(button))
        return;
    pttButtonsHeld_.setFlag(button, press);
    PttKeying& ptt = station_.ptt();
    platform::guarded([&] { press ? ptt.press(PttKeying::Hand::Mouse) : ptt.buttonReleased(); });
}

bool MainWindow::eventFilter(QObject* watched, QEvent* event)
{
    const QEvent::Type type = event->type();
    const bool press = type == QEvent::MouseButtonPress || type == QEvent::MouseButtonDblClick;
    if (!press && type != QEvent::MouseButtonRelease)
        return QMainWindow::eventFilter(watched, event);
    auto* widget = qobject_cast<QWidget*>(watched);
    // A disabled control takes no clicks, even though its filters still see them.
    if (!widget || !widget->isEnabled())
        return QMainWindow::eventFilter(watched, event);
    const auto* mouse = static_cast<QMouseEvent*>(event);
    const bool otherThanLeft = mouse->button() != Qt::LeftButton;
    if (widget == ui_.pttButton) {
        routePttButton(press, mouse->button());
        // Only the left button is the push button's own; the others stop here.
        return otherThanLeft;
    }
    if (widget == ui_.secondsEdit && type == QEvent::MouseButtonPress && !otherThanLeft)
        platform::guarded([this] { station_.repeatLoop().setOn(false); });
    if (press && otherThanLeft && ui_.background.contains(widget)
        && !widget->childAt(mouse->position().toPoint()))
        platform::guarded([this] { station_.messages().interruptForInput(); });
    return QMainWindow::eventFilter(watched, event);
}
