// The recorder's controls and their layout.
#include "recorder/RecorderWindow.h"

#include "platform/audio/DeviceCombo.h"
#include "platform/ui/LevelBar.h"
#include "platform/ui/LevelControls.h"
#include "platform/ui/SegmentText.h"
#include "platform/ui/WindowStyle.h"

#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSlider>

namespace {

// Sets the object name and returns the widget with its own type, so creating, naming and assigning
// a control fit in one expression.
template <class Widget> Widget* named(Widget* widget, const char* name)
{
    widget->setObjectName(QLatin1String(name));
    return widget;
}

// Wraps content in a titled group box with tight margins and reparents the content to that box.
// The caller places the box, not the content, in its own layout.
QGroupBox* framed(const QString& title, QWidget* content, QWidget* parent)
{
    auto* box = new QGroupBox(title, parent);
    auto* layout = new QVBoxLayout(box);
    layout->setContentsMargins(4, 2, 4, 4);
    content->setParent(box);
    layout->addWidget(content);
    return box;
}

// The buttons never take focus, so a click leaves keyboard focus where it was. An invalid colour,
// as STOP passes, leaves the default style untouched.
QPushButton* transportButton(const QString& caption, const QColor& color, QWidget* parent)
{
    auto* button = new QPushButton(caption, parent);
    button->setFocusPolicy(Qt::NoFocus);
    button->setFixedSize(52, 28);
    if (color.isValid()) {
        button->setStyleSheet(
            // A disabled button keeps the usual grey.
            QStringLiteral("QPushButton { font-weight: bold; } QPushButton:enabled { color: %1; }")
                .arg(color.name()));
    }
    return button;
}

} // namespace

// Rows 0 to 2 span all three columns for the two device combos and the progress bar. Rows 3 to 5
// hold the amplifier in column 0 over three rows, the readout and OK, the status labels and the
// transport buttons. Every control field is assigned here, so this must run before anything that
// touches them.
void RecorderWindow::buildControls()
{
    auto* grid = new QGridLayout(this);
    grid->setContentsMargins(6, 6, 6, 6);

    using platform::DeviceCombo;
    inputDeviceCombo = named(new DeviceCombo(DeviceCombo::Kind::Capture, this), "inputDeviceCombo");
    outputDeviceCombo
        = named(new DeviceCombo(DeviceCombo::Kind::Output, this), "outputDeviceCombo");
    // The same fixed width keeps both framed device rows equally wide.
    inputDeviceCombo->setFixedWidth(305);
    outputDeviceCombo->setFixedWidth(305);
    grid->addWidget(framed(QStringLiteral("Audio In"), inputDeviceCombo, this), 0, 0, 1, 3);
    grid->addWidget(framed(QStringLiteral("Audio Out"), outputDeviceCombo, this), 1, 0, 1, 3);

    progressBar = named(new platform::LevelBar(Qt::Horizontal, this), "progressBar");
    progressBar->setFixedHeight(18);
    grid->addWidget(framed(QStringLiteral("Progress"), progressBar, this), 2, 0, 1, 3);

    auto* amplifierBox = new QGroupBox(QStringLiteral("Mic Amplifier"), this);
    auto* amplifierGrid = new QGridLayout(amplifierBox);
    levelBar = named(platform::levelBar(amplifierBox), "levelBar");
    gainSlider = named(platform::gainSlider(amplifierBox), "gainSlider");
    gainDisplay = named(platform::valueDisplay(amplifierBox), "gainDisplay");
    // The level bar spans both rows beside the slider and its value display.
    amplifierGrid->addWidget(levelBar, 0, 0, 2, 1);
    amplifierGrid->addWidget(gainSlider, 0, 1, Qt::AlignHCenter);
    amplifierGrid->addWidget(gainDisplay, 1, 1, Qt::AlignHCenter);
    grid->addWidget(amplifierBox, 3, 0, 3, 1);

    auto* readoutBox = new QGroupBox(QStringLiteral("db Mic"), this);
    auto* readoutGrid = new QGridLayout(readoutBox);
    // levelText stays hidden but still receives the meter's text through display 0. The display
    // timer copies its first characters into levelReadout.
    levelText = named(new platform::SegmentText(readoutBox), "levelText");
    levelText->setFixedSize(61, 27);
    levelText->setToolTip(QStringLiteral("db In"));
    levelText->hide();
    levelReadout = named(platform::levelReadout(readoutBox), "levelReadout");
    // Both widgets share one cell. Only levelReadout is ever shown.
    readoutGrid->addWidget(levelText, 0, 0, Qt::AlignCenter);
    readoutGrid->addWidget(levelReadout, 0, 0, Qt::AlignCenter);
    grid->addWidget(readoutBox, 3, 1, Qt::AlignTop);

    // The two status labels share one place.
    notRecordingLabel
        = named(new QLabel(QStringLiteral("NO RECORDING"), this), "notRecordingLabel");
    recordingLabel = named(new QLabel(QStringLiteral("RECORDING"), this), "recordingLabel");
    recordingLabel->setStyleSheet(QStringLiteral("QLabel { color: red; }"));
    recordingLabel->hide();
    // Same cell for both labels: startRecording and showIdle swap which one is visible.
    grid->addWidget(notRecordingLabel, 4, 1, 1, 2, Qt::AlignCenter);
    grid->addWidget(recordingLabel, 4, 1, 1, 2, Qt::AlignCenter);

    auto* buttons = new QHBoxLayout;
    recordButton = named(transportButton(QStringLiteral("REC"), Qt::red, this), "recordButton");
    stopButton = named(transportButton(QStringLiteral("STOP"), QColor(), this), "stopButton");
    playButton
        = named(transportButton(QStringLiteral("PLAY"), QColor(0, 128, 0), this), "playButton");
    txButton = named(transportButton(QStringLiteral("TX"), Qt::red, this), "txButton");
    // Left to right: REC, STOP, PLAY, TX.
    for (QPushButton* button : {recordButton, stopButton, playButton, txButton})
        buttons->addWidget(button);
    grid->addLayout(buttons, 5, 1, 1, 2);

    okButton = named(new QPushButton(QStringLiteral("OK"), this), "okButton");
    okButton->setAutoDefault(false);
    // OK shares row 3 with the amplifier and the readout, pinned to the top right.
    grid->addWidget(okButton, 3, 2, Qt::AlignRight | Qt::AlignTop);

    // Fixes the window at the size the finished layout asks for, so this must stay the last step.
    platform::setFixedBorder(this, sizeHint());
}
