/*
 * Implements the message box service with QMessageBox. Every method goes through runBox. It picks
 * the icon from the message type and adds one Qt button per bit set in the button set. It then
 * runs the box modally over the active window and maps Qt's answer back to a DialogButton.
 */
#include "platform/ui/QtMessageBoxes.h"

#include <QApplication>
#include <QMessageBox>

namespace platform {
namespace {

QMessageBox::Icon iconFor(MessageType type)
{
    switch (type) {
    case MessageType::Warning:
        return QMessageBox::Warning;
    case MessageType::Error:
        return QMessageBox::Critical;
    case MessageType::Information:
        return QMessageBox::Information;
    case MessageType::Confirmation:
        return QMessageBox::Question;
    }
    // Reached only for a value outside the enum.
    return QMessageBox::NoIcon;
}

struct ButtonMapping {
    DialogButton ours;
    QMessageBox::StandardButton qt;
};
// Read both ways: to add buttons, in this order, and to translate the answer back.
constexpr ButtonMapping buttonMappings[] = {
    {ButtonOk, QMessageBox::Ok},
    {ButtonCancel, QMessageBox::Cancel},
    {ButtonYes, QMessageBox::Yes},
    {ButtonNo, QMessageBox::No},
};

DialogButton runBox(QMessageBox::Icon icon, DialogButtons buttons, const QString& text,
    const QString& caption = QApplication::applicationDisplayName())
{
    QMessageBox box(icon, caption, text, QMessageBox::NoButton, QApplication::activeWindow());
    // Text is shown literally, so markup in a message is not interpreted.
    box.setTextFormat(Qt::PlainText);
    for (const auto& mapping : buttonMappings) {
        if (buttons & mapping.ours)
            box.addButton(mapping.qt);
    }
    const int chosen = box.exec();
    for (const auto& mapping : buttonMappings) {
        if (chosen == mapping.qt)
            return mapping.ours;
    }
    // A result that matches no table entry gives the dismissal answer for the buttons offered.
    return dismissAnswer(buttons);
}

} // namespace

DialogButton QtMessageBoxes::showTyped(MessageType type, DialogButtons buttons, const QString& text)
{
    return runBox(iconFor(type), buttons, text);
}

void QtMessageBoxes::showPlain(const QString& text)
{
    runBox(QMessageBox::NoIcon, ButtonOk, text);
}

DialogButton QtMessageBoxes::showCaptioned(
    const QString& text, const QString& caption, MessageType type, DialogButtons buttons)
{
    return runBox(iconFor(type), buttons, text, caption);
}

void QtMessageBoxes::showError(const QString& text)
{
    runBox(QMessageBox::Critical, ButtonOk, text);
}

} // namespace platform
