#pragma once

#include <QList>
#include <array>

class QCheckBox;
class QGroupBox;
class QHBoxLayout;
class QLabel;
class QLineEdit;
class QMainWindow;
class QPushButton;
class QRadioButton;
class QSlider;
class QWidget;

namespace platform {
class Lamp;
class LevelBar;
class PortChooser;
class SegmentText;
} // namespace platform

// The main window's controls, laid out in columns. Each carries its member's name as its
// object name (the arrays' with their number from 1: "messageButton1").
struct ConsoleControls {
    // Builds every control into the window, as its central widget.
    void build(QMainWindow& window);

    QPushButton* pttButton;
    QRadioButton* rtsRadio;
    QRadioButton* dtrRadio;
    platform::PortChooser* keyingPortChooser;
    QCheckBox* tuneCheck;
    QCheckBox* latchCheck;
    QCheckBox* keyboardCheck;
    QCheckBox* playOnlyCheck;
    QCheckBox* voxCheck;
    platform::Lamp* txLamp;
    platform::Lamp* cwLamp;
    platform::Lamp* rogerBeepLamp;
    platform::Lamp* voxLamp;
    std::array<QPushButton*, 3> messageButtons {};
    platform::LevelBar* messageProgressBar;
    QCheckBox* repeatCheck;
    std::array<QRadioButton*, 3> loopRadios {};
    QLabel* secondsLabel;
    QLineEdit* secondsEdit;
    QLabel* countdownLabel;
    QCheckBox* micMuteCheck;
    QCheckBox* noiseClearCheck;
    QCheckBox* monitorCheck;
    QSlider* voxSlider;
    QSlider* micGainSlider;
    QSlider* messageGainSlider;
    QLineEdit* voxDisplay;
    QLineEdit* micGainDisplay;
    QLineEdit* messageGainDisplay;
    platform::LevelBar* micLevelBar;
    platform::LevelBar* messageLevelBar;
    platform::LevelBar* receiveLevelBar;
    platform::SegmentText* micLevelText;
    QLineEdit* micLevelReadout;
    platform::SegmentText* messageLevelText;
    QLineEdit* messageLevelReadout;
    // The window's own surface: the widgets that only lay out the controls.
    QList<QWidget*> background;

private:
    QWidget* buildLeftColumn(QWidget* parent);
    QGroupBox* buildRepeatRow(QWidget* column);
    QHBoxLayout* buildMessageRow(QWidget* column);
    QWidget* buildPortColumn(QWidget* parent);
    QWidget* buildLevelColumns(QWidget* parent);
    QWidget* buildReadoutColumn(QWidget* parent);
};
