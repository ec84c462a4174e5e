// The 300 ms refresh of the gains' values and the level read-outs, and the captions.
#include "console/MainWindow.h"

#include "console/ConsoleTexts.h"
#include "platform/ui/SegmentText.h"

#include <QLineEdit>
#include <QSlider>

namespace {

constexpr int readoutLength = 5;

// The displayed gain: 20 at the top of the slider, 0 at the bottom.
QString displayedGainAt(const QSlider* slider)
{
    return QString::number(20 - slider->value());
}

} // namespace

void MainWindow::refreshDisplays()
{
    ui_.voxDisplay->setText(displayedGainAt(ui_.voxSlider));
    ui_.micGainDisplay->setText(displayedGainAt(ui_.micGainSlider));
    ui_.messageGainDisplay->setText(displayedGainAt(ui_.messageGainSlider));
    ui_.micLevelReadout->setText(ui_.micLevelText->text().left(readoutLength));
    ui_.messageLevelReadout->setText(ui_.messageLevelText->text().left(readoutLength));
}

void MainWindow::writeCaptions(Language language)
{
    ConsoleTexts::writeCaptions(ui_, menu_, language);
}
