#include "platform/audio/DeviceCombo.h"

#include "platform/audio/AudioCapture.h"
#include "platform/audio/AudioOutput.h"
#include "platform/ui/ErrorGuard.h"

#include <QApplication>

namespace platform {

DeviceCombo::DeviceCombo(Kind kind, QWidget* parent) : QComboBox(parent), kind_(kind)
{
    setEditable(true);
    setInsertPolicy(QComboBox::NoInsert);
    setFocusPolicy(Qt::ClickFocus);
    connect(qApp, &QApplication::focusChanged, this,
        [this](QWidget*, QWidget* now) { followFocus(now); });
}

void DeviceCombo::fillWithDevices()
{
    const QStringList names = devices();
    clear();
    addItems(names);
    setCurrentIndex(-1);
    clearEditText();
}

void DeviceCombo::nameDefaultIfEmpty()
{
    if (currentText().isEmpty())
        setEditText(QStringLiteral("Default"));
}

// Qt moves the focus away and back for the combo's own popup, for modal boxes and for other
// windows; the window's focus settling on one of its own widgets is what tells an entry or an
// exit.
void DeviceCombo::followFocus(QWidget* now)
{
    if (!now || now->window() != window())
        return;
    const bool inside = now == this || isAncestorOf(now);
    if (inside == focusInside_)
        return;
    focusInside_ = inside;
    guarded([this, inside] {
        if (inside) {
            fillWithDevices();
            emit entered();
        } else {
            nameDefaultIfEmpty();
            emit exited();
        }
    });
}

QStringList DeviceCombo::devices() const
{
    return kind_ == Kind::Capture ? AudioCapture::devices() : AudioOutput::devices();
}

} // namespace platform
