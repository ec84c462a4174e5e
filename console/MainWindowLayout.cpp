// The main window's controls and their layout in columns.
#include "console/VexolanProyectoSeguridad.h"

#include "platform/serial/ComComboBox.h"
#include "platform/serial/ComLed.h"
#include "platform/ui/LevelBar.h"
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

QGroupBox* groupBox(const QString& title, QWidget* parent)
{
    auto* box = new QGroupBox(title, parent);
    box->setFlat(false);
    return box;
}

QSlider* gainSlider(QWidget* parent)
{
    auto* slider = new QSlider(Qt::Vertical, parent);
    slider->setRange(0, 20);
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
    edit->setMaxLength(5);
    edit->setFrame(false);
    edit->setAlignment(Qt::AlignCenter);
    edit->setFocusPolicy(Qt::NoFocus);
    edit->setFixedSize(61, 27);
    QFont font(QStringLiteral("DejaVu Sans Mono"));
    font.setPixelSize(21);
    font.setBold(true);
    edit->setFont(font);
    edit->setStyleSheet(QStringLiteral("QLineEdit { background: black; color: #00ff00; }"));
    return edit;
}

platform::LevelBar* levelBar(QWidget* parent)
{
    auto* bar = new platform::LevelBar(Qt::Vertical, parent);
    bar->setFixedWidth(25);
    bar->setMinimumHeight(120);
    return bar;
}

QLabel* lampLabel(const QString& text, QWidget* parent)
{
    auto* label = new QLabel(text, parent);
    label->setAlignment(Qt::AlignCenter);
    return label;
}

} // namespace

void TFormularioPrincipal::buildControls()
{
    auto* central = new QWidget(this);
    auto* columns = new QHBoxLayout(central);
    columns->setContentsMargins(5, 2, 5, 5);
    columns->setSpacing(2);
    backgroundWidgets_ = {
        central, buildLeftColumn(), buildPortColumn(), buildLevelColumns(), buildReadoutColumn()};
    for (QWidget* column : backgroundWidgets_.mid(1))
        columns->addWidget(column);
    setCentralWidget(central);
}

QWidget* TFormularioPrincipal::buildLeftColumn()
{
    auto* column = new QWidget(this);
    column->setFixedWidth(258);
    auto* layout = new QVBoxLayout(column);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(2);

    ILProgressBar1 = new platform::LevelBar(Qt::Horizontal, column);
    ILProgressBar1->setObjectName(QStringLiteral("ILProgressBar1"));
    ILProgressBar1->setCaption(QStringLiteral("Varden Edition"));
    ILProgressBar1->setBarColor(QColor(0x3a, 0x7b, 0xd5));
    ILProgressBar1->setFixedHeight(20);
    layout->addWidget(ILProgressBar1);
    layout->addWidget(buildRepeatRow(column));
    layout->addLayout(buildMessageRow(column));
    return column;
}

QGroupBox* TFormularioPrincipal::buildRepeatRow(QWidget* column)
{
    GroupBox4 = groupBox(QString(), column);
    auto* repeatRow = new QHBoxLayout(GroupBox4);
    repeatRow->setContentsMargins(4, 2, 4, 2);
    RepetirOn = new QCheckBox(QStringLiteral("Repetir On"), GroupBox4);
    Label2 = new QLabel(QStringLiteral("Segundos:"), GroupBox4);
    EditSegundos = new QLineEdit(QStringLiteral("20"), GroupBox4);
    EditSegundos->setToolTip(
        QStringLiteral("Introduce en segundos el tiempo para cada repetición"));
    EditSegundos->setFixedWidth(40);
    Label3 = new QLabel(QStringLiteral("0"), GroupBox4);
    Label3->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    Label3->setMinimumWidth(34);
    QFont counterFont = Label3->font();
    counterFont.setPixelSize(16);
    counterFont.setBold(true);
    Label3->setFont(counterFont);
    Label3->setStyleSheet(QStringLiteral("QLabel { color: red; }"));
    for (QWidget* repeatControl : {static_cast<QWidget*>(RepetirOn), static_cast<QWidget*>(Label2),
             static_cast<QWidget*>(EditSegundos), static_cast<QWidget*>(Label3)}) {
        repeatControl->setEnabled(false);
        repeatRow->addWidget(repeatControl);
    }
    return GroupBox4;
}

QHBoxLayout* TFormularioPrincipal::buildMessageRow(QWidget* column)
{
    auto* messageRow = new QHBoxLayout;
    messageRow->setSpacing(3);
    auto* messageButtons = new QVBoxLayout;
    messageButtons->setSpacing(2);
    Mensaje1 = new QPushButton(QStringLiteral("Mensaje Uno"), column);
    Mensaje2 = new QPushButton(QStringLiteral("Mensaje Dos"), column);
    Mensaje3 = new QPushButton(QStringLiteral("Mensaje Tres"), column);
    for (QPushButton* message : {Mensaje1, Mensaje2, Mensaje3}) {
        message->setFixedSize(83, 33);
        messageButtons->addWidget(message);
    }
    messageRow->addLayout(messageButtons);

    GroupBox1 = groupBox(QString(), column);
    auto* loopRadios = new QVBoxLayout(GroupBox1);
    loopRadios->setContentsMargins(2, 2, 2, 2);
    Repetir1 = new QRadioButton(QStringLiteral("  Bucle"), GroupBox1);
    Repetir2 = new QRadioButton(QStringLiteral("  Bucle"), GroupBox1);
    Repetir3 = new QRadioButton(QStringLiteral("  Bucle"), GroupBox1);
    Repetir1->setChecked(true);
    for (QRadioButton* loop : {Repetir1, Repetir2, Repetir3}) {
        loop->setEnabled(false);
        loopRadios->addWidget(loop);
    }
    messageRow->addWidget(GroupBox1);

    Button1 = new QPushButton(QStringLiteral("P.T.T."), column);
    Button1->setFixedSize(85, 112);
    QFont pttFont = Button1->font();
    pttFont.setPixelSize(18);
    pttFont.setBold(true);
    Button1->setFont(pttFont);
    messageRow->addWidget(Button1);
    return messageRow;
}

QWidget* TFormularioPrincipal::buildPortColumn()
{
    auto* column = new QWidget(this);
    column->setFixedWidth(125);
    auto* layout = new QVBoxLayout(column);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(2);

    GroupBox3 = groupBox(QString(), column);
    auto* port = new QGridLayout(GroupBox3);
    port->setContentsMargins(4, 2, 4, 2);
    port->setVerticalSpacing(0);
    ComComboBox1 = new platform::ComComboBox(GroupBox3);
    DTRButton = new QRadioButton(QStringLiteral("DTR"), GroupBox3);
    RTSButton = new QRadioButton(QStringLiteral("RTS"), GroupBox3);
    RTSButton->setChecked(true);
    CheckBox7 = new QCheckBox(QStringLiteral("TUNE"), GroupBox3);
    port->addWidget(ComComboBox1, 0, 0, 1, 2);
    port->addWidget(DTRButton, 1, 0);
    port->addWidget(RTSButton, 1, 1);
    port->addWidget(CheckBox7, 2, 0, 1, 2);
    layout->addWidget(GroupBox3);

    GroupBox6 = groupBox(QString(), column);
    auto* lamps = new QGridLayout(GroupBox6);
    lamps->setContentsMargins(4, 0, 4, 0);
    lamps->setVerticalSpacing(0);
    ComLed1 = new platform::ComLed(platform::ComLed::Kind::Red, GroupBox6);
    ComLed2 = new platform::ComLed(platform::ComLed::Kind::Green, GroupBox6);
    ComLed3 = new platform::ComLed(platform::ComLed::Kind::Green, GroupBox6);
    ComLed4 = new platform::ComLed(platform::ComLed::Kind::Green, GroupBox6);
    Label1 = lampLabel(QStringLiteral("TX"), GroupBox6);
    Label4 = lampLabel(QStringLiteral("CW"), GroupBox6);
    Label5 = lampLabel(QStringLiteral("RB"), GroupBox6);
    Label6 = lampLabel(QStringLiteral("VOX"), GroupBox6);
    const std::array<std::pair<QLabel*, platform::ComLed*>, 4> lampColumns {
        {{Label1, ComLed1}, {Label4, ComLed2}, {Label5, ComLed3}, {Label6, ComLed4}}};
    for (int i = 0; i < int(lampColumns.size()); ++i) {
        lamps->addWidget(lampColumns[i].first, 0, i, Qt::AlignHCenter);
        lamps->addWidget(lampColumns[i].second, 1, i, Qt::AlignHCenter);
    }
    layout->addWidget(GroupBox6);

    GroupBox2 = groupBox(QString(), column);
    auto* modes = new QVBoxLayout(GroupBox2);
    modes->setContentsMargins(4, 1, 4, 1);
    modes->setSpacing(0);
    CheckBox1 = new QCheckBox(QStringLiteral("P.T.T. Fijo"), GroupBox2);
    CheckBoxTecla = new QCheckBox(QStringLiteral("Teclado"), GroupBox2);
    CheckBox3 = new QCheckBox(QStringLiteral("Solo Rep."), GroupBox2);
    CheckBox2 = new QCheckBox(QStringLiteral("Vox On/Off"), GroupBox2);
    for (QCheckBox* mode : {CheckBox1, CheckBoxTecla, CheckBox3, CheckBox2})
        modes->addWidget(mode);
    layout->addWidget(GroupBox2);
    return column;
}

QWidget* TFormularioPrincipal::buildLevelColumns()
{
    auto* columns = new QWidget(this);
    auto* layout = new QHBoxLayout(columns);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(3);

    const auto column
        = [&](QGroupBox*& box, const QString& title, int width,
              std::initializer_list<QWidget*> bars, QSlider* slider, QLineEdit* display) {
              box = groupBox(title, columns);
              box->setFixedWidth(width);
              auto* grid = new QGridLayout(box);
              grid->setContentsMargins(3, 2, 3, 2);
              int x = 0;
              for (QWidget* bar : bars) {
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

    TrackBar1 = gainSlider(columns);
    TrackBar2 = gainSlider(columns);
    TrackBar3 = gainSlider(columns);
    Edit3 = valueDisplay(columns);
    Edit4 = valueDisplay(columns);
    Edit5 = valueDisplay(columns);
    ILProgressBar3 = levelBar(columns);
    ILProgressBar2 = levelBar(columns);
    ILProgressBar4 = levelBar(columns);
    column(GroupBox5, QStringLiteral(" Vox  "), 46, {}, TrackBar1, Edit3);
    column(GroupBox7, QStringLiteral("Mic Amplifier"), 76, {ILProgressBar3}, TrackBar2, Edit4);
    column(GroupBox9, QStringLiteral("   Msg Out  "), 76, {ILProgressBar2}, TrackBar3, Edit5);
    column(GroupBox12, QStringLiteral("  Radio"), 44, {ILProgressBar4}, nullptr, nullptr);
    return columns;
}

QWidget* TFormularioPrincipal::buildReadoutColumn()
{
    auto* column = new QWidget(this);
    column->setFixedWidth(104);
    auto* layout = new QVBoxLayout(column);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(1);

    const auto readout = [&](QGroupBox*& box, const QString& title, platform::SegmentText*& text,
                             QLineEdit*& edit) {
        box = groupBox(title, column);
        auto* grid = new QGridLayout(box);
        grid->setContentsMargins(3, 1, 3, 2);
        text = new platform::SegmentText(box);
        text->setFixedSize(61, 27);
        text->hide();
        edit = levelReadout(box);
        grid->addWidget(text, 0, 0, Qt::AlignCenter);
        grid->addWidget(edit, 0, 0, Qt::AlignCenter);
        layout->addWidget(box);
    };
    readout(GroupBox8, QStringLiteral("db Mic"), ILSegmentText1, Edit1);
    readout(GroupBox10, QStringLiteral("db Msg"), ILSegmentText2, Edit2);
    ILSegmentText1->setToolTip(QStringLiteral("db In"));

    GroupBox11 = groupBox(QStringLiteral("Audio"), column);
    auto* audio = new QVBoxLayout(GroupBox11);
    audio->setContentsMargins(3, 0, 3, 0);
    audio->setSpacing(0);
    CheckBox4 = new QCheckBox(QStringLiteral("Mic Mute"), GroupBox11);
    CheckBox5 = new QCheckBox(QStringLiteral("Noise Clear"), GroupBox11);
    CheckBox6 = new QCheckBox(QStringLiteral("Radio On"), GroupBox11);
    for (QCheckBox* box : {CheckBox4, CheckBox5, CheckBox6})
        audio->addWidget(box);
    layout->addWidget(GroupBox11);
    return column;
}
