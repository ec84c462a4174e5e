#include "dialogs/VoxDelayDialog.h"

#include "console/MainWindow.h"
#include "platform/ui/Conversion.h"
#include "platform/ui/ErrorGuard.h"
#include "platform/ui/Timer.h"
#include "platform/ui/WindowStyle.h"

#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRegularExpressionValidator>
#include <QShowEvent>

VoxDelayDialog* voxDelayDialog = nullptr;

VoxDelayDialog::VoxDelayDialog()
{
    voxDelayDialog = this;
    setObjectName(QStringLiteral("voxDelayDialog"));
    setWindowTitle(QStringLiteral("Retardo Vox"));
    delayLabel = new QLabel(QStringLiteral("Retardo del Vox:"), this);
    unitLabel = new QLabel(QStringLiteral("milisegundos"), this);
    delayEdit = new QLineEdit(this);
    delayEdit->setObjectName(QStringLiteral("delayEdit"));
    delayEdit->setValidator(
        new QRegularExpressionValidator(QRegularExpression(QStringLiteral("[0-9]*")), delayEdit));
    okButton = new QPushButton(QStringLiteral("OK"), this);
    okButton->setObjectName(QStringLiteral("okButton"));
    cancelButton = new QPushButton(QStringLiteral("Cancelar"), this);
    cancelButton->setObjectName(QStringLiteral("cancelButton"));
    auto* layout = new QGridLayout(this);
    layout->setContentsMargins(6, 4, 6, 4);
    layout->addWidget(delayLabel, 0, 0);
    layout->addWidget(delayEdit, 0, 1);
    layout->addWidget(unitLabel, 0, 2);
    layout->addWidget(okButton, 1, 0);
    layout->addWidget(cancelButton, 1, 1, 1, 2);
    platform::connectGuarded(
        okButton, &QPushButton::clicked, this, [this](bool) { onOkButtonClicked(); });
    platform::connectGuarded(
        cancelButton, &QPushButton::clicked, this, [this](bool) { onCancelButtonClicked(); });
    platform::setFixedBorder(this, QSize(235, 84));
    platform::centreWindow(this);
}

VoxDelayDialog::~VoxDelayDialog()
{
    if (voxDelayDialog == this)
        voxDelayDialog = nullptr;
}

void VoxDelayDialog::showEvent(QShowEvent* event)
{
    QDialog::showEvent(event);
    // A return from minimized is no new showing: it keeps what the operator typed.
    if (!event->spontaneous())
        platform::guarded([this] { onShown(); });
}

void VoxDelayDialog::onShown()
{
    delayEdit->setText(QString::number(mainWindow->voxReleaseTimer->interval()));
    const auto text = [](const char* spanish, const char* english) {
        return mainWindow->chooseLanguageText(
            QString::fromUtf8(spanish), QString::fromUtf8(english));
    };
    setWindowTitle(text("Retardo Vox", "Vox Delay"));
    delayLabel->setText(text("Retardo de Vox:", "Vox delay time:"));
    unitLabel->setText(text("milisegundos", "milliseconds"));
    cancelButton->setText(text("Cancelar", "Cancel"));
}

void VoxDelayDialog::onOkButtonClicked()
{
    mainWindow->setVoxDelay(platform::parseDecimalInteger(delayEdit->text()));
    accept();
}

void VoxDelayDialog::onCancelButtonClicked()
{
    reject();
}

void VoxDelayDialog::done(int result)
{
    platform::guarded([this] { onCloseRequested(); });
    QDialog::done(result);
}

void VoxDelayDialog::onCloseRequested()
{
    mainWindow->settings.setValue(QStringLiteral("RetardoVox"), delayEdit->text());
}
