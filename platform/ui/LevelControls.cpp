/*
 * Builds the shared gain and level widgets with fixed ranges, sizes and looks; each returns a new
 * widget owned by the parent passed in, or by the caller when that parent is null.
 */
#include "platform/ui/LevelControls.h"

#include "platform/ui/LevelBar.h"

#include <QLineEdit>
#include <QSlider>

namespace platform {

QSlider* gainSlider(QWidget* parent)
{
    auto* slider = new QSlider(Qt::Vertical, parent);
    slider->setRange(0, 20);
    // Starts at 20, the bottom end of the range.
    slider->setValue(20);
    slider->setInvertedAppearance(true); // 0 at the top, 20 at the bottom
    slider->setTickPosition(QSlider::NoTicks);
    return slider;
}

QLineEdit* valueDisplay(QWidget* parent)
{
    auto* edit = new QLineEdit(QStringLiteral("00"), parent);
    edit->setReadOnly(true);
    edit->setAlignment(Qt::AlignCenter);
    edit->setFocusPolicy(Qt::NoFocus);
    edit->setFixedWidth(30);
    return edit;
}

QLineEdit* levelReadout(QWidget* parent)
{
    auto* edit = new QLineEdit(parent);
    edit->setReadOnly(true);
    // At most five characters fit, such as "-12.5".
    edit->setMaxLength(5);
    edit->setFrame(false);
    edit->setAlignment(Qt::AlignCenter);
    edit->setFocusPolicy(Qt::NoFocus);
    edit->setFixedSize(61, 27);
    QFont font(QStringLiteral("DejaVu Sans Mono"));
    font.setPixelSize(21);
    font.setBold(true);
    edit->setFont(font);
    // The style sheet sets the black background and green text over the widget's palette.
    edit->setStyleSheet(QStringLiteral("QLineEdit { background: black; color: #00ff00; }"));
    return edit;
}

LevelBar* levelBar(QWidget* parent)
{
    auto* bar = new LevelBar(Qt::Vertical, parent);
    bar->setFixedWidth(25);
    bar->setMinimumHeight(120);
    return bar;
}

} // namespace platform
