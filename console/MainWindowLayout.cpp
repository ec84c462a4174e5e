// The main window's controls and their layout in columns.
#include "console/MainWindow.h"

#include "platform/serial/Lamp.h"
#include "platform/serial/PortChooser.h"
#include "platform/ui/LevelBar.h"
#include "platform/ui/LevelControls.h"
#include "platform/ui/SegmentText.h"

#include <QCheckBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QSlider>

namespace {

// Every frame in the layout is a non-flat group box; most are made with an empty title.
QGroupBox* groupBox(const QString& title, QWidget* parent)
{
    auto* box = new QGroupBox(title, parent);
    box->setFlat(false);
    return box;
}

// Lamp captions are centred over their lamps.
QLabel* lampLabel(const QString& text, QWidget* parent)
{
    auto* label = new QLabel(text, parent);
    label->setAlignment(Qt::AlignCenter);
    return label;
}

} // namespace

void MainWindow::buildControls()
{
    // The central widget holds one row of four columns, left to right: messages, port and lamps,
    // levels, readouts.
    auto* central = new QWidget(this);
    auto* columns = new QHBoxLayout(central);
    columns->setContentsMargins(5, 2, 5, 5);
    columns->setSpacing(2);
    // backgroundWidgets_ keeps the central widget first and the columns after it; mid(1) skips the
    // central widget so only the four columns enter the row.
    backgroundWidgets_ = {
        central, buildLeftColumn(), buildPortColumn(), buildLevelColumns(), buildReadoutColumn()};
    for (QWidget* column : backgroundWidgets_.mid(1))
        columns->addWidget(column);
    setCentralWidget(central);
}

QWidget* MainWindow::buildLeftColumn()
{
    auto* column = new QWidget(this);
    // A fixed 258 pixels wide: the progress bar on top, then the repeat row and the message row.
    column->setFixedWidth(258);
    auto* layout = new QVBoxLayout(column);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(2);

    messageProgressBar = new platform::LevelBar(Qt::Horizontal, column);
    messageProgressBar->setObjectName(QStringLiteral("messageProgressBar"));
    messageProgressBar->setCaption(QStringLiteral("Varden Edition"));
    messageProgressBar->setBarColor(QColor(0x3a, 0x7b, 0xd5));
    // The bar is held at 20 pixels high above the repeat row.
    messageProgressBar->setFixedHeight(20);
    layout->addWidget(messageProgressBar);
    layout->addWidget(buildRepeatRow(column));
    layout->addLayout(buildMessageRow(column));
    return column;
}

QGroupBox* MainWindow::buildRepeatRow(QWidget* column)
{
    auto* frame = groupBox(QString(), column);
    auto* repeatRow = new QHBoxLayout(frame);
    repeatRow->setContentsMargins(4, 2, 4, 2);
    repeatCheck = new QCheckBox(QStringLiteral("Repetir On"), frame);
    secondsLabel = new QLabel(QStringLiteral("Segundos:"), frame);
    secondsEdit = new QLineEdit(QStringLiteral("20"), frame);
    secondsEdit->setToolTip(QStringLiteral("Introduce en segundos el tiempo para cada repetición"));
    secondsEdit->setFixedWidth(40);
    countdownLabel = new QLabel(QStringLiteral("0"), frame);
    countdownLabel->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    countdownLabel->setMinimumWidth(34);
    // The countdown stands out in 16-pixel bold red text, at least 34 pixels wide and
    // right-aligned so its last digit keeps its place as the count shrinks.
    QFont counterFont = countdownLabel->font();
    counterFont.setPixelSize(16);
    counterFont.setBold(true);
    countdownLabel->setFont(counterFont);
    countdownLabel->setStyleSheet(QStringLiteral("QLabel { color: red; }"));
    for (QWidget* repeatControl :
        {static_cast<QWidget*>(repeatCheck), static_cast<QWidget*>(secondsLabel),
            static_cast<QWidget*>(secondsEdit), static_cast<QWidget*>(countdownLabel)}) {
        // All four repeat controls start disabled and are added to the row in the order of the
        // list.
        repeatControl->setEnabled(false);
        repeatRow->addWidget(repeatControl);
    }
    return frame;
}

QHBoxLayout* MainWindow::buildMessageRow(QWidget* column)
{
    auto* messageRow = new QHBoxLayout;
    messageRow->setSpacing(3);
    auto* buttonColumn = new QVBoxLayout;
    buttonColumn->setSpacing(2);
    const std::array<const char*, 3> captions {"Mensaje Uno", "Mensaje Dos", "Mensaje Tres"};
    // Three message buttons of 83 by 33 pixels stack in one column, captioned in Spanish until
    // writeCaptions runs.
    for (int slot = 0; slot < 3; ++slot) {
        messageButtons[slot] = new QPushButton(QString::fromUtf8(captions[slot]), column);
        messageButtons[slot]->setFixedSize(83, 33);
        buttonColumn->addWidget(messageButtons[slot]);
    }
    messageRow->addLayout(buttonColumn);

    auto* loopFrame = groupBox(QString(), column);
    auto* radioColumn = new QVBoxLayout(loopFrame);
    radioColumn->setContentsMargins(2, 2, 2, 2);
    // The pointer is taken by reference so each slot of loopRadios is filled in place; every radio
    // starts disabled.
    for (QRadioButton*& loop : loopRadios) {
        loop = new QRadioButton(QStringLiteral("  Bucle"), loopFrame);
        loop->setEnabled(false);
        radioColumn->addWidget(loop);
    }
    // The first radio is checked, so one slot is chosen from the start even while all are
    // disabled.
    loopRadios[0]->setChecked(true);
    messageRow->addWidget(loopFrame);

    // The P.T.T. button, 85 by 112 pixels in an 18-pixel bold font, ends the row to the right of
    // the loop radios.
    pttButton = new QPushButton(QStringLiteral("P.T.T."), column);
    pttButton->setFixedSize(85, 112);
    QFont pttFont = pttButton->font();
    pttFont.setPixelSize(18);
    pttFont.setBold(true);
    pttButton->setFont(pttFont);
    messageRow->addWidget(pttButton);
    return messageRow;
}

QWidget* MainWindow::buildPortColumn()
{
    auto* column = new QWidget(this);
    // A fixed 125 pixels wide, with three frames: port, lamps and modes.
    column->setFixedWidth(125);
    auto* layout = new QVBoxLayout(column);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(2);

    auto* portFrame = groupBox(QString(), column);
    auto* port = new QGridLayout(portFrame);
    port->setContentsMargins(4, 2, 4, 2);
    port->setVerticalSpacing(0);
    keyingPortChooser = new platform::PortChooser(portFrame);
    dtrRadio = new QRadioButton(QStringLiteral("DTR"), portFrame);
    rtsRadio = new QRadioButton(QStringLiteral("RTS"), portFrame);
    // RTS starts checked; keyTransmitter raises DTR only when RTS is unchecked.
    rtsRadio->setChecked(true);
    tuneCheck = new QCheckBox(QStringLiteral("TUNE"), portFrame);
    // The chooser spans both grid columns on row 0, the line radios share row 1, and TUNE spans
    // row 2.
    port->addWidget(keyingPortChooser, 0, 0, 1, 2);
    port->addWidget(dtrRadio, 1, 0);
    port->addWidget(rtsRadio, 1, 1);
    port->addWidget(tuneCheck, 2, 0, 1, 2);
    layout->addWidget(portFrame);

    auto* lampFrame = groupBox(QString(), column);
    auto* lamps = new QGridLayout(lampFrame);
    lamps->setContentsMargins(4, 0, 4, 0);
    lamps->setVerticalSpacing(0);
    // The TX lamp is red and the other three green.
    txLamp = new platform::Lamp(platform::Lamp::Kind::Red, lampFrame);
    cwLamp = new platform::Lamp(platform::Lamp::Kind::Green, lampFrame);
    rogerBeepLamp = new platform::Lamp(platform::Lamp::Kind::Green, lampFrame);
    voxLamp = new platform::Lamp(platform::Lamp::Kind::Green, lampFrame);
    const std::array<std::pair<const char*, platform::Lamp*>, 4> lampColumns {
        {{"TX", txLamp}, {"CW", cwLamp}, {"RB", rogerBeepLamp}, {"VOX", voxLamp}}};
    // Each label sits on row 0 above its lamp on row 1, in grid columns 0 to 3 as TX, CW, RB and
    // VOX.
    for (int i = 0; i < int(lampColumns.size()); ++i) {
        lamps->addWidget(lampLabel(QString::fromLatin1(lampColumns[i].first), lampFrame), 0, i,
            Qt::AlignHCenter);
        lamps->addWidget(lampColumns[i].second, 1, i, Qt::AlignHCenter);
    }
    layout->addWidget(lampFrame);

    auto* modeFrame = groupBox(QString(), column);
    auto* modes = new QVBoxLayout(modeFrame);
    modes->setContentsMargins(4, 1, 4, 1);
    modes->setSpacing(0);
    latchCheck = new QCheckBox(QStringLiteral("P.T.T. Fijo"), modeFrame);
    keyboardCheck = new QCheckBox(QStringLiteral("Teclado"), modeFrame);
    playOnlyCheck = new QCheckBox(QStringLiteral("Solo Rep."), modeFrame);
    voxCheck = new QCheckBox(QStringLiteral("Vox On/Off"), modeFrame);
    // The mode boxes stack top to bottom as latch, keyboard, play-only and VOX.
    for (QCheckBox* mode : {latchCheck, keyboardCheck, playOnlyCheck, voxCheck})
        modes->addWidget(mode);
    layout->addWidget(modeFrame);
    return column;
}

QWidget* MainWindow::buildLevelColumns()
{
    auto* columns = new QWidget(this);
    auto* layout = new QHBoxLayout(columns);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(3);

    // Adds one titled box of fixed width: each bar gets its own grid column spanning both rows,
    // then the slider sits above its display in the next column. A null slider, as for the radio
    // column, adds bars only; display is used only when slider is set.
    const auto column = [&](const QString& title, int width, std::initializer_list<QWidget*> bars,
                            QSlider* slider, QLineEdit* display) {
        auto* box = groupBox(title, columns);
        box->setFixedWidth(width);
        auto* grid = new QGridLayout(box);
        grid->setContentsMargins(3, 2, 3, 2);
        int x = 0;
        for (QWidget* bar : bars) {
            // Bars, sliders and displays are made on the columns widget and moved into their box
            // here.
            bar->setParent(box);
            grid->addWidget(bar, 0, x++, 2, 1);
        }
        if (slider) {
            slider->setParent(box);
            grid->addWidget(slider, 0, x, Qt::AlignHCenter);
            display->setParent(box);
            grid->addWidget(display, 1, x, Qt::AlignHCenter);
        }
        layout->addWidget(box);
    };

    voxSlider = platform::gainSlider(columns);
    micGainSlider = platform::gainSlider(columns);
    messageGainSlider = platform::gainSlider(columns);
    voxDisplay = platform::valueDisplay(columns);
    micGainDisplay = platform::valueDisplay(columns);
    messageGainDisplay = platform::valueDisplay(columns);
    micLevelBar = platform::levelBar(columns);
    messageLevelBar = platform::levelBar(columns);
    receiveLevelBar = platform::levelBar(columns);
    // Widths in pixels: VOX 46 with no bar, microphone and message 76 each with one bar, and radio
    // 44 with the receive bar only. In the microphone box the bar takes grid column 0, and the
    // slider and display take column 1.
    column(QStringLiteral(" Vox  "), 46, {}, voxSlider, voxDisplay);
    column(QStringLiteral("Mic Amplifier"), 76, {micLevelBar}, micGainSlider, micGainDisplay);
    column(QStringLiteral("   Msg Out  "), 76, {messageLevelBar}, messageGainSlider,
        messageGainDisplay);
    column(QStringLiteral("  Radio"), 44, {receiveLevelBar}, nullptr, nullptr);
    return columns;
}

QWidget* MainWindow::buildReadoutColumn()
{
    auto* column = new QWidget(this);
    // A fixed 86 pixels wide: two readout boxes above the audio frame.
    column->setFixedWidth(86);
    auto* layout = new QVBoxLayout(column);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(1);

    // Each readout puts a hidden segment text and a level edit in the same grid cell, so the edit
    // is what shows until the text is shown.
    const auto readout = [&](const QString& title, platform::SegmentText*& text, QLineEdit*& edit) {
        auto* box = groupBox(title, column);
        auto* grid = new QGridLayout(box);
        grid->setContentsMargins(3, 1, 3, 2);
        text = new platform::SegmentText(box);
        text->setFixedSize(61, 27);
        text->hide();
        edit = platform::levelReadout(box);
        grid->addWidget(text, 0, 0, Qt::AlignCenter);
        grid->addWidget(edit, 0, 0, Qt::AlignCenter);
        layout->addWidget(box);
    };
    // The microphone readout comes first, then the message one; only the microphone text gets a
    // tooltip.
    readout(QStringLiteral("db Mic"), micLevelText, micLevelReadout);
    readout(QStringLiteral("db Msg"), messageLevelText, messageLevelReadout);
    micLevelText->setToolTip(QStringLiteral("db In"));

    auto* audioFrame = groupBox(QStringLiteral("Audio"), column);
    auto* audio = new QVBoxLayout(audioFrame);
    audio->setContentsMargins(0, 0, 0, 0);
    // The column is narrow: its boxes' captions fit with a small indicator gap and font.
    audioFrame->setStyleSheet(QStringLiteral("QCheckBox { spacing: 2px; font-size: 10px; }"));
    audio->setSpacing(0);
    // Three audio boxes stack with no spacing or margins: mute, noise clear, then monitorCheck.
    micMuteCheck = new QCheckBox(QStringLiteral("Mic Mute"), audioFrame);
    noiseClearCheck = new QCheckBox(QStringLiteral("Noise Clear"), audioFrame);
    monitorCheck = new QCheckBox(QStringLiteral("Radio On"), audioFrame);
    for (QCheckBox* box : {micMuteCheck, noiseClearCheck, monitorCheck})
        audio->addWidget(box);
    layout->addWidget(audioFrame);
    return column;
}
