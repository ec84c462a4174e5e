/*
 * Lets the operator choose the keying key from a two-item list. Each change of selection writes
 * the matching Qt key into the shared OperatingModes at once. A choice made by the operator also
 * emits keyChosen() and closes the dialog. The prompt follows the station's caption language; the
 * list items stay fixed.
 */
#include "dialogs/KeyboardKeyDialog.h"

#include "platform/ui/ErrorGuard.h"
#include "platform/ui/WindowStyle.h"
#include "station/OperatingModes.h"
#include "station/StationLanguage.h"

#include <QComboBox>
#include <QLabel>
#include <QVBoxLayout>

namespace {

// The list's keys, in its order.
constexpr Qt::Key listedKeys[] = {Qt::Key_Control, Qt::Key_Insert};
constexpr BilingualText prompt {"Click y selecciona una tecla:", "   Click and select a key:"};

} // namespace

KeyboardKeyDialog::KeyboardKeyDialog(OperatingModes& modes, StationLanguage& language)
{
    setObjectName(QStringLiteral("keyboardKeyDialog"));
    promptLabel_ = new QLabel(QStringLiteral("Click y Selecciona una tecla:"), this);
    promptLabel_->setObjectName(QStringLiteral("promptLabel"));
    keyCombo_ = new QComboBox(this);
    keyCombo_->setObjectName(QStringLiteral("keyCombo"));
    keyCombo_->addItems({QStringLiteral("Ctrl-Izq-Left"), QStringLiteral("Insert-Ins")});
    keyCombo_->setCurrentIndex(0);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(6, 4, 6, 4);
    layout->addWidget(promptLabel_);
    layout->addWidget(keyCombo_);
    platform::setFixedBorder(this, QSize(165, 61));
    platform::centreWindow(this);
    // Connected only after the list is filled and set, so building the dialog never writes
    // modes.keyboardKey. The lambda holds a reference, so modes must outlive the dialog.
    connect(keyCombo_, &QComboBox::currentIndexChanged, this,
        [&modes](int index) { modes.keyboardKey = listedKeys[index == 1 ? 1 : 0]; });
    platform::connectGuarded(keyCombo_, &QComboBox::activated, this, [this](int) {
        emit keyChosen();
        close();
    });
    connect(&language, &StationLanguage::captionsWritten, this,
        &KeyboardKeyDialog::writeCaptions);
}

KeyboardKeyDialog::~KeyboardKeyDialog() = default;

// Only the prompt is translated; the window title and the list items keep their text.
void KeyboardKeyDialog::writeCaptions(Language language)
{
    promptLabel_->setText(textIn(language, prompt));
}
