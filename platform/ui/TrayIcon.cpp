/*
 * Passes the icon, visibility, tooltip and balloons to the installed tray service and re-emits its
 * mouse signals. It tracks held buttons in held_ so that each reported press gets one release.
 * Presses and double-clicks add a button, a release is passed on only when it removes one, and
 * losing the icon releases all of them. The animation Timer starts disabled at 1000 ms and steps
 * the index backwards through the images.
 */
#include "platform/ui/TrayIcon.h"

#include "platform/ui/Error.h"
#include "platform/ui/Timer.h"
#include "platform/ui/TrayService.h"

#include <QDir>
#include <QFileInfo>
#include <QImageReader>
#include <QPixmap>

namespace platform {

namespace {

constexpr int defaultAnimateIntervalMs = 1000;

TrayService& tray()
{
    return TrayServices::get();
}

} // namespace

TrayIcon::TrayIcon(const QIcon& initialIcon, QObject* parent)
    : QObject(parent),
      animation_(new Timer(defaultAnimateIntervalMs, false, this))
{
    tray().setIcon(initialIcon);
    connect(animation_, &Timer::timeout, this, &TrayIcon::step);
    connect(&tray(), &TrayService::pressed, this, &TrayIcon::press);
    connect(&tray(), &TrayService::doubleClicked, this, [this](Qt::MouseButton button) {
        // A double-click counts as a press, so its release is reported.
        held_.insert(button);
        emit doubleClicked(button);
    });
    connect(&tray(), &TrayService::released, this, &TrayIcon::release);
    connect(&tray(), &TrayService::lost, this, &TrayIcon::releaseHeldButtons);
}

TrayIcon::~TrayIcon()
{
    tray().setVisible(false);
}

void TrayIcon::setVisible(bool visible)
{
    tray().setVisible(visible);
}

bool TrayIcon::isInTray() const
{
    return tray().isInTray();
}

void TrayIcon::setToolTip(const QString& text)
{
    tray().setToolTip(text);
}

void TrayIcon::setIconIndex(int index)
{
    // This also ignores every index while the list is empty.
    if (index < 0 || index >= images_.size())
        return;
    iconIndex_ = index;
    tray().setIcon(images_[index]);
}

bool TrayIcon::animate() const
{
    return animation_->isEnabled();
}

void TrayIcon::setAnimate(bool on)
{
    animation_->setEnabled(on);
}

int TrayIcon::animateInterval() const
{
    return animation_->interval();
}

void TrayIcon::setAnimateInterval(int intervalMs)
{
    animation_->setInterval(intervalMs);
}

void TrayIcon::step()
{
    if (images_.isEmpty())
        return;
    // Steps backwards and wraps: with three images, the initial -1 goes to 2, then 1, 0 and 2
    // again.
    setIconIndex(iconIndex_ > 0 ? iconIndex_ - 1 : int(images_.size()) - 1);
}

void TrayIcon::showBalloon(const QString& title, const QString& text)
{
    tray().showBalloon(title, text);
}

void TrayIcon::press(Qt::MouseButton button)
{
    held_.insert(button);
    emit pressed(button);
}

void TrayIcon::release(Qt::MouseButton button)
{
    // A release whose press went with a lost icon was reported already.
    if (!held_.remove(button))
        return;
    emit released(button);
}

void TrayIcon::releaseHeldButtons()
{
    // The tray took the press with it; what the press began must still end.
    const QSet<Qt::MouseButton> held = std::exchange(held_, {});
    for (Qt::MouseButton button : held)
        emit released(button);
}

QIcon loadIconFile(const QString& fileName)
{
    QImageReader reader(fileName);
    const QImage image = reader.read();
    if (image.isNull()) {
        // Names the file by its absolute, cleaned path and adds the reader's reason.
        throw Error(QStringLiteral("Cannot open file \"%1\". %2")
                        .arg(QDir::cleanPath(QFileInfo(fileName).absoluteFilePath()),
                            reader.errorString()));
    }
    return QIcon(QPixmap::fromImage(image));
}

} // namespace platform
