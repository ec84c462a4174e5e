/*
 * A frameless, tooltip-style window showing an icon, a bold title and a text. showBeside fills the
 * labels, sizes the window to them and places it beside the area on that screen's free space. It
 * then shows the window and starts a single-shot hold timer that hides it; a click hides it early.
 * Showing again reuses the window and restarts the hold.
 */
#include "platform/ui/TrayBalloon.h"

#include <QApplication>
#include <QGridLayout>
#include <QLabel>
#include <QScreen>
#include <QStyle>

namespace platform {

namespace {

constexpr int iconSize = 32;
constexpr int gap = 4;

} // namespace

TrayBalloon::TrayBalloon(int holdMs)
    : QFrame(nullptr, Qt::ToolTip | Qt::FramelessWindowHint | Qt::WindowStaysOnTopHint),
      title_(new QLabel(this)),
      text_(new QLabel(this))
{
    setObjectName(QStringLiteral("trayBalloon"));
    // Never takes the keyboard from what the operator is doing.
    setAttribute(Qt::WA_ShowWithoutActivating);
    setFrameStyle(QFrame::Box | QFrame::Plain);
    setBackgroundRole(QPalette::ToolTipBase);
    setForegroundRole(QPalette::ToolTipText);
    setAutoFillBackground(true);

    auto* icon = new QLabel(this);
    icon->setPixmap(style()->standardIcon(QStyle::SP_MessageBoxInformation).pixmap(iconSize));
    QFont bold = title_->font();
    bold.setBold(true);
    title_->setFont(bold);
    auto* layout = new QGridLayout(this);
    // The icon spans both rows, to the left of the title and text.
    layout->addWidget(icon, 0, 0, 2, 1, Qt::AlignTop);
    layout->addWidget(title_, 0, 1);
    layout->addWidget(text_, 1, 1);

    hold_.setSingleShot(true);
    hold_.setInterval(holdMs);
    connect(&hold_, &QTimer::timeout, this, &QWidget::hide);
}

void TrayBalloon::showBeside(const QRect& area, const QString& title, const QString& text)
{
    title_->setText(title);
    text_->setText(text);
    // Size first, because placement reads width and height.
    adjustSize();
    placeBeside(area);
    show();
    raise();
    hold_.start();
}

QString TrayBalloon::title() const
{
    return title_->text();
}

QString TrayBalloon::text() const
{
    return text_->text();
}

void TrayBalloon::mousePressEvent(QMouseEvent*)
{
    hold_.stop();
    hide();
}

void TrayBalloon::placeBeside(const QRect& area)
{
    // An empty area, or one whose centre lies on no screen, falls back to the primary screen.
    const QScreen* screen = area.isEmpty() ? nullptr : QGuiApplication::screenAt(area.center());
    if (!screen)
        screen = QGuiApplication::primaryScreen();
    const QRect free = screen ? screen->availableGeometry() : QRect(QPoint(), size());
    if (area.isEmpty()) {
        move(free.bottomRight() - QPoint(width() + gap, height() + gap));
        return;
    }
    // Below an icon in the upper half of the screen, above one in the lower half.
    const int y
        = area.center().y() < free.center().y() ? area.bottom() + gap : area.top() - height() - gap;
    // Centred on the area and kept inside the free space; std::max keeps the upper bound no less
    // than the lower, so a balloon wider than the screen sits at its left edge.
    const int x = std::clamp(area.center().x() - width() / 2, free.left(),
        std::max(free.left(), free.right() - width()));
    move(x, std::clamp(y, free.top(), std::max(free.top(), free.bottom() - height())));
}

} // namespace platform
