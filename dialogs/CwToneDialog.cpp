#include "dialogs/CwToneDialog.h"

#include "console/MainWindow.h"
#include "platform/ui/ErrorGuard.h"
#include "platform/ui/WindowStyle.h"

#include <QComboBox>
#include <QGridLayout>
#include <QLabel>
#include <QPushButton>

CwToneDialog* cwToneDialog = nullptr;

namespace {

constexpr int lowestToneHz = 500;
constexpr int toneStepHz = 50;
constexpr int toneCount = 11;
constexpr int defaultToneHz = 800;

} // namespace

CwToneDialog::CwToneDialog()
{
    cwToneDialog = this;
    setObjectName(QStringLiteral("cwToneDialog"));
    setWindowTitle(QStringLiteral("Tone CW"));
    toneCombo = new QComboBox(this);
    toneCombo->setObjectName(QStringLiteral("toneCombo"));
    toneCombo->setEditable(true);
    // A typed text is taken as it is, never added to the list.
    toneCombo->setInsertPolicy(QComboBox::NoInsert);
    for (int index = 0; index < toneCount; ++index)
        toneCombo->addItem(QString::number(lowestToneHz + toneStepHz * index));
    toneCombo->setCurrentIndex((defaultToneHz - lowestToneHz) / toneStepHz);
    unitLabel = new QLabel(QStringLiteral("Hz"), this);
    okButton = new QPushButton(QStringLiteral("OK"), this);
    okButton->setObjectName(QStringLiteral("okButton"));
    okButton->setDefault(true);
    auto* layout = new QGridLayout(this);
    layout->setContentsMargins(6, 4, 6, 4);
    layout->addWidget(toneCombo, 0, 0);
    layout->addWidget(unitLabel, 0, 1);
    layout->addWidget(okButton, 1, 0, 1, 2, Qt::AlignHCenter);
    platform::connectGuarded(
        okButton, &QPushButton::clicked, this, [this](bool) { onOkButtonClicked(); });
    platform::setFixedBorder(this, QSize(170, 70));
    platform::centreWindow(this);
}

CwToneDialog::~CwToneDialog()
{
    if (cwToneDialog == this)
        cwToneDialog = nullptr;
}

void CwToneDialog::onOkButtonClicked()
{
    // What the box shows decides, whether picked from the list or typed.
    const int index = toneCombo->findText(toneCombo->currentText(), Qt::MatchExactly);
    mainWindow->cwToneHz = index >= 0 ? lowestToneHz + toneStepHz * index : defaultToneHz;
    accept();
}
