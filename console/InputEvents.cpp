// Routes the operator's keys and mouse buttons to the main window's handlers.
#include "console/MainWindow.h"

#include "dialogs/KeyboardKeyDialog.h"
#include "platform/ui/ErrorGuard.h"
#include "platform/ui/KeyPreview.h"
#include "platform/ui/WindowInputLoss.h"
#include "platform/ui/X11BlockedReleases.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPushButton>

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
    pttButton->installEventFilter(this);
    secondsEdit->installEventFilter(this);
    for (QWidget* background : backgroundWidgets_)
        background->installEventFilter(this);
}

void MainWindow::bindKeyChooser()
{
    platform::connectGuarded(keyboardKeyDialog->keyCombo, &QComboBox::activated, this,
        [this](int) { onKeyComboActivated(); });
}

void MainWindow::routeKeyDown(const platform::KeyStroke& key)
{
    platform::guarded([&] { onKeyPressed(key); });
    if (key.repeat || key.text.isEmpty())
        return;
    if (key.target == pttButton) {
        if (key.qtKey == Qt::Key_Return || key.qtKey == Qt::Key_Enter)
            pttButton->click();
        else
            platform::guarded([&] { onPttButtonCharTyped(key.text.front()); });
    } else if (key.target == repeatCheck) {
        platform::guarded([this] { onRepeatCheckCharTyped(); });
    }
}

void MainWindow::routeKeyUp(const platform::KeyStroke& key)
{
    platform::guarded([&] { onKeyReleased(key); });
    if (key.target == pttButton)
        platform::guarded([this] { onPttButtonKeyReleased(); });
}

// A release of a button held on the P.T.T. button that never reached it: a box blocked the
// window, or the window can no longer get it.
void MainWindow::routeDroppedButtonRelease(Qt::MouseButton button)
{
    if (!pttButtonsHeld_.testFlag(button))
        return;
    pttButtonsHeld_.setFlag(button, false);
    pttButton->setDown(false);
    platform::guarded([this] { onPttButtonReleased(); });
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
    platform::guarded([this, press] { press ? onPttButtonPressed() : onPttButtonReleased(); });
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
    if (widget == pttButton) {
        routePttButton(press, mouse->button());
        // Only the left button is the push button's own; the others stop here.
        return otherThanLeft;
    }
    if (widget == secondsEdit && type == QEvent::MouseButtonPress && !otherThanLeft)
        platform::guarded([this] { onSecondsEditClicked(); });
    if (press && otherThanLeft && backgroundWidgets_.contains(widget)
        && !widget->childAt(mouse->position().toPoint()))
        platform::guarded([this] { onBackgroundPressed(); });
    return QMainWindow::eventFilter(watched, event);
}
