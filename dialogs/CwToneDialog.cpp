/*
 * Lets the operator pick or type a CW tone, and hands it to the keyer only when OK is pressed. The
 * list holds eleven tones, 500 to 1000 Hz in 50 Hz steps. An item's index is its tone's offset in
 * steps, so the same arithmetic turns an index into a tone and a tone into an index. Closing
 * without OK leaves the keyer unchanged.
 */
#include "dialogs/CwToneDialog.h"

#include "platform/ui/ErrorGuard.h"
#include "platform/ui/WindowStyle.h"
#include "station/CwKeyer.h"

#include <QComboBox>
#include <QGridLayout>
#include <QLabel>
#include <QPushButton>

namespace {

constexpr int lowestToneHz = 500;
constexpr int toneStepHz = 50;
constexpr int toneCount = 11;

} // namespace

CwToneDialog::CwToneDialog(CwKeyer& keyer) : keyer_(keyer)
{
    setObjectName(QStringLiteral("cwToneDialog"));
    setWindowTitle(QStringLiteral("Tone CW"));
    toneCombo_ = new QComboBox(this);
    toneCombo_->setObjectName(QStringLiteral("toneCombo"));
    toneCombo_->setEditable(true);
    // A typed text is taken as it is, never added to the list.
    toneCombo_->setInsertPolicy(QComboBox::NoInsert);
    for (int index = 0; index < toneCount; ++index)
        toneCombo_->addItem(QString::number(lowestToneHz + toneStepHz * index));
    // Selects the keyer's default tone by the reverse arithmetic: a default of 800 Hz would give
    // (800 - 500) / 50 = 6.
    toneCombo_->setCurrentIndex((CwKeyer::defaultToneHz - lowestToneHz) / toneStepHz);
    auto* unitLabel = new QLabel(QStringLiteral("Hz"), this);
    unitLabel->setObjectName(QStringLiteral("unitLabel"));
    auto* okButton = new QPushButton(QStringLiteral("OK"), this);
    okButton->setObjectName(QStringLiteral("okButton"));
    okButton->setDefault(true);
    auto* layout = new QGridLayout(this);
    layout->setContentsMargins(6, 4, 6, 4);
    layout->addWidget(toneCombo_, 0, 0);
    layout->addWidget(unitLabel, 0, 1);
    layout->addWidget(okButton, 1, 0, 1, 2, Qt::AlignHCenter);
    platform::connectGuarded(
        okButton, &QPushButton::clicked, this, [this](bool) { onOkButtonClicked(); });
    platform::setFixedBorder(this, QSize(170, 70));
    platform::centreWindow(this);
}

CwToneDialog::~CwToneDialog() = default;

void CwToneDialog::onOkButtonClicked()
{
    // What the box shows decides, whether picked from the list or typed.
    const int index = toneCombo_->findText(toneCombo_->currentText(), Qt::MatchExactly);
    // The tone always comes from the list arithmetic. A typed "700" matches item 4 and gives 500 +
    // 50 * 4 = 700. A typed "725" matches no item and gives the default.
    keyer_.setToneHz(index >= 0 ? lowestToneHz + toneStepHz * index : CwKeyer::defaultToneHz);
    accept();
}
