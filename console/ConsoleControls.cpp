/*
 * Creates every widget of the main window and stores each one in a ConsoleControls member,
 * parented to its frame and named after that member. build makes a central widget and lays out
 * four fixed columns across it: message controls, port/lamps/modes, level meters with gain
 * sliders, and dB readouts with the audio switches. Each build step runs once, in order, from
 * build, and the members are usable only after it returns. The repeat controls and loop radios
 * start disabled. RTS and the first loop radio start checked, and the readouts keep a hidden
 * SegmentText under a visible line edit.
 */
#include "console/ConsoleControls.h"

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
#include <QMainWindow>
#include <QPushButton>
#include <QRadioButton>
#include <QSlider>

namespace {

// Sets the object name and returns the same pointer, typed as given, so a widget can be created,
// named and stored in one expression.
template <class Widget> Widget* named(Widget* widget, const QString& name)
{
    widget->setObjectName(name);
    return widget;
}

// String-literal form; the name is taken as Latin-1.
template <class Widget> Widget* named(Widget* widget, const char* name)
{
    return named(widget, QLatin1String(name));
}

// Numbers from 1, not from the 0-based index: numbered("loopRadio", 2) gives "loopRadio3".
QString numbered(const char* name, int index)
{
    return QLatin1String(name) + QString::number(index + 1);
}

// A non-flat group box draws its frame. Passing an empty title gives a bare frame around a row of
// controls.
QGroupBox* groupBox(const QString& title, QWidget* parent, const char* name)
{
    auto* box = named(new QGroupBox(title, parent), name);
    box->setFlat(false);
    return box;
}

// A column of the window: a fixed width, its rows one below the other.
QWidget* fixedColumn(QWidget* parent, const char* name, int width, int spacing)
{
    // The vertical layout set here is the one rowsOf later casts back. Zero margins let the
    // column's frames reach its edges.
    auto* column = named(new QWidget(parent), name);
    column->setFixedWidth(width);
    auto* layout = new QVBoxLayout(column);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(spacing);
    return column;
}

QVBoxLayout* rowsOf(QWidget* column)
{
    // Valid only for a widget made by fixedColumn, whose layout is always a QVBoxLayout.
    return static_cast<QVBoxLayout*>(column->layout());
}

QLabel* lampLabel(const QString& text, const QString& lampName, QWidget* parent)
{
    // The label's name is the lamp's object name plus "Label", for example "txLampLabel", so the
    // lamp must already be named when this runs.
    auto* label = named(new QLabel(text, parent), lampName + QLatin1String("Label"));
    label->setAlignment(Qt::AlignCenter);
    return label;
}

} // namespace

void ConsoleControls::build(QMainWindow& window)
{
    auto* central = named(new QWidget(&window), "centralWidget");
    auto* columns = new QHBoxLayout(central);
    columns->setContentsMargins(5, 2, 5, 5);
    columns->setSpacing(2);
    // The braced list builds the columns left to right. background[0] is the central widget and
    // entries 1 to 4 are the columns in screen order.
    background = {central, buildLeftColumn(&window), buildPortColumn(&window),
        buildLevelColumns(&window), buildReadoutColumn(&window)};
    // mid(1) skips the central widget, which holds the layout rather than being placed in it.
    for (QWidget* column : background.mid(1))
        columns->addWidget(column);
    // The window takes ownership of the central widget and, through it, of every column.
    window.setCentralWidget(central);
}

QWidget* ConsoleControls::buildLeftColumn(QWidget* parent)
{
    // 258 pixels wide, with rows 2 pixels apart.
    QWidget* column = fixedColumn(parent, "messageColumn", 258, 2);
    QVBoxLayout* layout = rowsOf(column);

    // In AudioChain, refreshDisplays reads a value of 0 on this bar as no message playing and
    // resets the message meter.
    messageProgressBar
        = named(new platform::LevelBar(Qt::Horizontal, column), "messageProgressBar");
    messageProgressBar->setCaption(QStringLiteral("Varden Edition"));
    messageProgressBar->setBarColor(QColor(0x3a, 0x7b, 0xd5));
    messageProgressBar->setFixedHeight(20);
    layout->addWidget(messageProgressBar);
    layout->addWidget(buildRepeatRow(column));
    layout->addLayout(buildMessageRow(column));
    return column;
}

QGroupBox* ConsoleControls::buildRepeatRow(QWidget* column)
{
    auto* frame = groupBox(QString(), column, "repeatFrame");
    auto* repeatRow = new QHBoxLayout(frame);
    repeatRow->setContentsMargins(4, 2, 4, 2);
    repeatCheck = named(new QCheckBox(QStringLiteral("Repetir On"), frame), "repeatCheck");
    secondsLabel = named(new QLabel(QStringLiteral("Segundos:"), frame), "secondsLabel");
    // The repeat interval starts as the text "20"; the repeat loop receives it as text whenever it
    // is edited.
    secondsEdit = named(new QLineEdit(QStringLiteral("20"), frame), "secondsEdit");
    secondsEdit->setToolTip(QStringLiteral("Introduce en segundos el tiempo para cada repetición"));
    secondsEdit->setFixedWidth(40);
    countdownLabel = named(new QLabel(QStringLiteral("0"), frame), "countdownLabel");
    countdownLabel->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    countdownLabel->setMinimumWidth(34);
    QFont counterFont = countdownLabel->font();
    counterFont.setPixelSize(16);
    counterFont.setBold(true);
    countdownLabel->setFont(counterFont);
    countdownLabel->setStyleSheet(QStringLiteral("QLabel { color: red; }"));
    // Each pointer is cast to QWidget* so the braced list deduces a single initializer_list
    // element type.
    for (QWidget* repeatControl :
        {static_cast<QWidget*>(repeatCheck), static_cast<QWidget*>(secondsLabel),
            static_cast<QWidget*>(secondsEdit), static_cast<QWidget*>(countdownLabel)}) {
        // All four start disabled; nothing in this file enables them.
        repeatControl->setEnabled(false);
        repeatRow->addWidget(repeatControl);
    }
    return frame;
}

QHBoxLayout* ConsoleControls::buildMessageRow(QWidget* column)
{
    // Built without a parent. The caller's addLayout adopts it, together with the widgets added to
    // it.
    auto* messageRow = new QHBoxLayout;
    messageRow->setSpacing(3);
    auto* buttonColumn = new QVBoxLayout;
    buttonColumn->setSpacing(2);
    const std::array<const char*, 3> captions {"Mensaje Uno", "Mensaje Dos", "Mensaje Tres"};
    for (int slot = 0; slot < 3; ++slot) {
        messageButtons[slot] = named(new QPushButton(QString::fromUtf8(captions[slot]), column),
            numbered("messageButton", slot));
        // Three buttons 33 pixels tall with 2-pixel gaps make a 103-pixel column beside the
        // 112-pixel PTT button.
        messageButtons[slot]->setFixedSize(83, 33);
        buttonColumn->addWidget(messageButtons[slot]);
    }
    messageRow->addLayout(buttonColumn);

    auto* loopFrame = groupBox(QString(), column, "loopFrame");
    auto* radioColumn = new QVBoxLayout(loopFrame);
    radioColumn->setContentsMargins(2, 2, 2, 2);
    for (int slot = 0; slot < 3; ++slot) {
        // A reference to the array element, so the assignment below fills the member itself.
        QRadioButton*& loop = loopRadios[slot];
        loop = named(
            new QRadioButton(QStringLiteral("  Bucle"), loopFrame), numbered("loopRadio", slot));
        loop->setEnabled(false);
        radioColumn->addWidget(loop);
    }
    // The three radios are siblings in loopFrame and therefore exclusive; the first starts as the
    // chosen loop slot.
    loopRadios[0]->setChecked(true);
    messageRow->addWidget(loopFrame);

    pttButton = named(new QPushButton(QStringLiteral("P.T.T."), column), "pttButton");
    pttButton->setFixedSize(85, 112);
    QFont pttFont = pttButton->font();
    pttFont.setPixelSize(18);
    pttFont.setBold(true);
    pttButton->setFont(pttFont);
    messageRow->addWidget(pttButton);
    return messageRow;
}

QWidget* ConsoleControls::buildPortColumn(QWidget* parent)
{
    QWidget* column = fixedColumn(parent, "portColumn", 125, 2);
    QVBoxLayout* layout = rowsOf(column);

    auto* portFrame = groupBox(QString(), column, "portFrame");
    auto* port = new QGridLayout(portFrame);
    port->setContentsMargins(4, 2, 4, 2);
    port->setVerticalSpacing(0);
    // The port chooser spans both grid columns of row 0, above the DTR and RTS pair.
    keyingPortChooser = named(new platform::PortChooser(portFrame), "keyingPortChooser");
    dtrRadio = named(new QRadioButton(QStringLiteral("DTR"), portFrame), "dtrRadio");
    rtsRadio = named(new QRadioButton(QStringLiteral("RTS"), portFrame), "rtsRadio");
    // DTR and RTS share portFrame, so they are exclusive; RTS is the starting keying line.
    rtsRadio->setChecked(true);
    tuneCheck = named(new QCheckBox(QStringLiteral("TUNE"), portFrame), "tuneCheck");
    port->addWidget(keyingPortChooser, 0, 0, 1, 2);
    port->addWidget(dtrRadio, 1, 0);
    port->addWidget(rtsRadio, 1, 1);
    port->addWidget(tuneCheck, 2, 0, 1, 2);
    layout->addWidget(portFrame);

    auto* lampFrame = groupBox(QString(), column, "lampFrame");
    auto* lamps = new QGridLayout(lampFrame);
    lamps->setContentsMargins(4, 0, 4, 0);
    lamps->setVerticalSpacing(0);
    // TX is the only red lamp; CW, roger beep and VOX are green.
    txLamp = named(new platform::Lamp(platform::Lamp::Kind::Red, lampFrame), "txLamp");
    cwLamp = named(new platform::Lamp(platform::Lamp::Kind::Green, lampFrame), "cwLamp");
    rogerBeepLamp
        = named(new platform::Lamp(platform::Lamp::Kind::Green, lampFrame), "rogerBeepLamp");
    voxLamp = named(new platform::Lamp(platform::Lamp::Kind::Green, lampFrame), "voxLamp");
    // Each pair's index is its grid column: the caption in row 0, the lamp centred below it in row
    // 1.
    const std::array<std::pair<const char*, platform::Lamp*>, 4> lampColumns {
        {{"TX", txLamp}, {"CW", cwLamp}, {"RB", rogerBeepLamp}, {"VOX", voxLamp}}};
    for (int i = 0; i < int(lampColumns.size()); ++i) {
        platform::Lamp* lamp = lampColumns[i].second;
        lamps->addWidget(
            lampLabel(QString::fromLatin1(lampColumns[i].first), lamp->objectName(), lampFrame), 0,
            i, Qt::AlignHCenter);
        lamps->addWidget(lamp, 1, i, Qt::AlignHCenter);
    }
    layout->addWidget(lampFrame);

    auto* modeFrame = groupBox(QString(), column, "modeFrame");
    auto* modes = new QVBoxLayout(modeFrame);
    modes->setContentsMargins(4, 1, 4, 1);
    modes->setSpacing(0);
    // The four mode boxes are stacked with no spacing to fit the narrow column.
    latchCheck = named(new QCheckBox(QStringLiteral("P.T.T. Fijo"), modeFrame), "latchCheck");
    keyboardCheck = named(new QCheckBox(QStringLiteral("Teclado"), modeFrame), "keyboardCheck");
    playOnlyCheck = named(new QCheckBox(QStringLiteral("Solo Rep."), modeFrame), "playOnlyCheck");
    voxCheck = named(new QCheckBox(QStringLiteral("Vox On/Off"), modeFrame), "voxCheck");
    for (QCheckBox* mode : {latchCheck, keyboardCheck, playOnlyCheck, voxCheck})
        modes->addWidget(mode);
    layout->addWidget(modeFrame);
    return column;
}

QWidget* ConsoleControls::buildLevelColumns(QWidget* parent)
{
    auto* columns = named(new QWidget(parent), "levelColumns");
    auto* layout = new QHBoxLayout(columns);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(3);

    // Builds one framed meter column. Each bar takes a grid column spanning rows 0 and 1; the
    // slider, if any, goes in the next column at row 0 with its display under it at row 1. For
    // micFrame that puts the bar at column 0 and the slider and display at column 1. A display is
    // only placed when a slider is passed.
    const auto column
        = [&](const QString& title, const char* name, int width,
              std::initializer_list<QWidget*> bars, QSlider* slider, QLineEdit* display) {
              auto* box = groupBox(title, columns, name);
              box->setFixedWidth(width);
              auto* grid = new QGridLayout(box);
              grid->setContentsMargins(3, 2, 3, 2);
              int x = 0;
              for (QWidget* bar : bars) {
                  // The bars, sliders and displays were created under columns; setParent moves
                  // each one into its own frame.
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

    // The sliders, displays and bars are created first so each column call below can reparent
    // them.
    voxSlider = named(platform::gainSlider(columns), "voxSlider");
    micGainSlider = named(platform::gainSlider(columns), "micGainSlider");
    messageGainSlider = named(platform::gainSlider(columns), "messageGainSlider");
    voxDisplay = named(platform::valueDisplay(columns), "voxDisplay");
    micGainDisplay = named(platform::valueDisplay(columns), "micGainDisplay");
    messageGainDisplay = named(platform::valueDisplay(columns), "messageGainDisplay");
    micLevelBar = named(platform::levelBar(columns), "micLevelBar");
    messageLevelBar = named(platform::levelBar(columns), "messageLevelBar");
    receiveLevelBar = named(platform::levelBar(columns), "receiveLevelBar");
    // The VOX column has no bar, so its slider sits at grid column 0.
    column(QStringLiteral(" Vox  "), "voxFrame", 46, {}, voxSlider, voxDisplay);
    column(QStringLiteral("Mic Amplifier"), "micFrame", 76, {micLevelBar}, micGainSlider,
        micGainDisplay);
    column(QStringLiteral("   Msg Out  "), "messageOutFrame", 76, {messageLevelBar},
        messageGainSlider, messageGainDisplay);
    // The receive column shows only its level bar, with no gain slider or display.
    column(QStringLiteral("  Radio"), "receiveFrame", 44, {receiveLevelBar}, nullptr, nullptr);
    return columns;
}

QWidget* ConsoleControls::buildReadoutColumn(QWidget* parent)
{
    QWidget* column = fixedColumn(parent, "readoutColumn", 86, 1);
    QVBoxLayout* layout = rowsOf(column);

    // text and edit are references to the members, so each call fills one SegmentText and
    // line-edit pair. In AudioChain the meters write into the hidden SegmentText, and
    // refreshDisplays copies its first five characters into the visible line edit.
    const auto readout = [&](const QString& title, const char* name, platform::SegmentText*& text,
                             QLineEdit*& edit) {
        auto* box = groupBox(title, column, name);
        auto* grid = new QGridLayout(box);
        grid->setContentsMargins(3, 1, 3, 2);
        text = new platform::SegmentText(box);
        text->setFixedSize(61, 27);
        // Hidden, but its text still takes the meter's writes and is read back by refreshDisplays.
        text->hide();
        edit = platform::levelReadout(box);
        grid->addWidget(text, 0, 0, Qt::AlignCenter);
        // Placed in the same grid cell as the SegmentText, so only the line edit is seen there.
        grid->addWidget(edit, 0, 0, Qt::AlignCenter);
        layout->addWidget(box);
    };
    readout(QStringLiteral("db Mic"), "micReadoutFrame", micLevelText, micLevelReadout);
    readout(QStringLiteral("db Msg"), "messageReadoutFrame", messageLevelText, messageLevelReadout);
    // Named after the readout calls, since the readout lambda names nothing it creates.
    named(micLevelText, "micLevelText")->setToolTip(QStringLiteral("db In"));
    named(micLevelReadout, "micLevelReadout");
    named(messageLevelText, "messageLevelText");
    named(messageLevelReadout, "messageLevelReadout");

    auto* audioFrame = groupBox(QStringLiteral("Audio"), column, "audioFrame");
    auto* audio = new QVBoxLayout(audioFrame);
    audio->setContentsMargins(0, 0, 0, 0);
    // The column is narrow: its boxes' captions fit with a small indicator gap and font.
    audioFrame->setStyleSheet(QStringLiteral("QCheckBox { spacing: 2px; font-size: 10px; }"));
    // The three boxes are stacked with no gap, along with the compact style set above.
    audio->setSpacing(0);
    micMuteCheck = named(new QCheckBox(QStringLiteral("Mic Mute"), audioFrame), "micMuteCheck");
    noiseClearCheck
        = named(new QCheckBox(QStringLiteral("Noise Clear"), audioFrame), "noiseClearCheck");
    // This box is the monitor switch for received audio, captioned "Radio On".
    monitorCheck = named(new QCheckBox(QStringLiteral("Radio On"), audioFrame), "monitorCheck");
    for (QCheckBox* box : {micMuteCheck, noiseClearCheck, monitorCheck})
        audio->addWidget(box);
    layout->addWidget(audioFrame);
    return column;
}
