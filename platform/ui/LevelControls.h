#pragma once

class QLineEdit;
class QSlider;
class QWidget;

namespace platform {

class LevelBar;

// The gain and level controls the station's windows share.

// A vertical gain slider from 0 at the top to 20 at the bottom, at 20.
QSlider* gainSlider(QWidget* parent);
// The small read-only display of a slider's value.
QLineEdit* valueDisplay(QWidget* parent);
// The green-on-black read-out of a level in dB.
QLineEdit* levelReadout(QWidget* parent);
// A vertical level bar.
LevelBar* levelBar(QWidget* parent);

} // namespace platform
