// The message buttons, their captions and hints, the repeat loop's controls, and the cue tones
// of a message played while the window is minimized.
#include "console/MainWindow.h"

#include "console/ConsoleTexts.h"
#include "platform/audio/ToneService.h"
#include "platform/serial/PortChooser.h"
#include "station/Station.h"

#include <QCheckBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>

namespace {

constexpr int longestCaption = 12;
constexpr int droppedExtension = 4;

// A button caption shows "&" as itself rather than as a shortcut mark.
QString plainCaption(const QString& text)
{
    return QString(text).replace(QLatin1Char('&'), QStringLiteral("&&"));
}

// A hint shows a file name as it is, never as markup.
QString plainHint(const QString& text)
{
    if (!Qt::mightBeRichText(text))
        return text;
    return QStringLiteral("<p style='white-space:pre'>%1</p>").arg(text.toHtmlEscaped());
}

} // namespace

void MainWindow::showLoadedFile(int slot, const QString& fileName)
{
    const QString namePart = fileName.section(QLatin1Char('/'), -1);
    const QString name = namePart.left(std::max<qsizetype>(0, namePart.size() - droppedExtension));
    QPushButton* button = ui_.messageButtons.at(slot);
    button->setToolTip(plainHint(name));
    button->setText(name.size() > longestCaption
            ? station_.language().text(ConsoleTexts::messageCaption.at(slot))
            : plainCaption(name));
}

void MainWindow::enableRepeatControls(const QString& acceptedFile)
{
    if (acceptedFile.isEmpty() || station_.cw().isOn())
        return;
    for (QWidget* control : {static_cast<QWidget*>(ui_.repeatCheck),
             static_cast<QWidget*>(ui_.secondsLabel), static_cast<QWidget*>(ui_.countdownLabel),
             static_cast<QWidget*>(ui_.secondsEdit)})
        control->setEnabled(true);
}

void MainWindow::focusAfterMessageStart()
{
    if (isMinimized())
        return;
    const OperatingModes& modes = station_.modes();
    if (!modes.repeaterOnly && !modes.keyboard)
        ui_.pttButton->setFocus();
    else
        ui_.keyingPortChooser->setFocus();
}

void MainWindow::cueWhenMinimized(int tones)
{
    if (!isMinimized())
        return;
    for (int tone = 0; tone < tones; ++tone)
        platform::beep(1000, 50);
}

void MainWindow::onLoopRadioTimerTimeout()
{
    const bool on = station_.repeatLoop().isOn();
    for (int slot = 0; slot < MessageDeck::slotCount; ++slot)
        ui_.loopRadios[slot]->setEnabled(on && station_.messages().isLoaded(slot));
}
