/*
 * Edits the station's VOX delay in milliseconds. Each non-spontaneous showing refills the field
 * from the VOX and retitles every caption in the current language. OK parses the field into the
 * VOX before closing. done() stores the field's raw text in the settings on any close. So the VOX
 * and the settings change at different points: Cancel stores the text but leaves the VOX as it
 * was.
 */
#include "dialogs/VoxDelayDialog.h"

#include "platform/ui/Conversion.h"
#include "platform/ui/ErrorGuard.h"
#include "platform/ui/WindowStyle.h"
#include "station/Station.h"

#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRegularExpressionValidator>
#include <QShowEvent>

namespace {

constexpr BilingualText title {"Retardo Vox", "Vox Delay"};
constexpr BilingualText delayCaption {"Retardo de Vox:", "Vox delay time:"};
constexpr BilingualText unitCaption {"milisegundos", "milliseconds"};
constexpr BilingualText cancelCaption {"Cancelar", "Cancel"};

} // namespace

VoxDelayDialog::VoxDelayDialog(Station& station) : station_(station)
{
    setObjectName(QStringLiteral("voxDelayDialog"));
    setWindowTitle(QStringLiteral("Retardo Vox"));
    delayLabel_ = new QLabel(QStringLiteral("Retardo del Vox:"), this);
    delayLabel_->setObjectName(QStringLiteral("delayLabel"));
    unitLabel_ = new QLabel(QStringLiteral("milisegundos"), this);
    unitLabel_->setObjectName(QStringLiteral("unitLabel"));
    delayEdit_ = new QLineEdit(this);
    delayEdit_->setObjectName(QStringLiteral("delayEdit"));
    // The pattern must match the whole text. It admits digits only, and also the empty text, so ""
    // and "0250" both reach the parser. Signs, spaces and decimal points are refused as they are
    // typed.
    delayEdit_->setValidator(
        new QRegularExpressionValidator(QRegularExpression(QStringLiteral("[0-9]*")), delayEdit_));
    auto* okButton = new QPushButton(QStringLiteral("OK"), this);
    okButton->setObjectName(QStringLiteral("okButton"));
    cancelButton_ = new QPushButton(QStringLiteral("Cancelar"), this);
    cancelButton_->setObjectName(QStringLiteral("cancelButton"));
    auto* layout = new QGridLayout(this);
    layout->setContentsMargins(6, 4, 6, 4);
    layout->addWidget(delayLabel_, 0, 0);
    layout->addWidget(delayEdit_, 0, 1);
    layout->addWidget(unitLabel_, 0, 2);
    layout->addWidget(okButton, 1, 0);
    layout->addWidget(cancelButton_, 1, 1, 1, 2);
    platform::connectGuarded(
        okButton, &QPushButton::clicked, this, [this](bool) { onOkButtonClicked(); });
    connect(cancelButton_, &QPushButton::clicked, this, &QDialog::reject);
    platform::setFixedBorder(this, QSize(235, 84));
    platform::centreWindow(this);
}

VoxDelayDialog::~VoxDelayDialog() = default;

void VoxDelayDialog::showEvent(QShowEvent* event)
{
    QDialog::showEvent(event);
    // A return from minimized is no new showing: it keeps what the operator typed.
    if (!event->spontaneous())
        platform::guarded([this] { onShown(); });
}

void VoxDelayDialog::onShown()
{
    // A delay of 250 shows as "250", replacing any text left from an earlier showing.
    delayEdit_->setText(QString::number(station_.vox().delayMs()));
    const StationLanguage& language = station_.language();
    setWindowTitle(language.text(title));
    delayLabel_->setText(language.text(delayCaption));
    unitLabel_->setText(language.text(unitCaption));
    cancelButton_->setText(language.text(cancelCaption));
}

void VoxDelayDialog::onOkButtonClicked()
{
    // accept() runs only if the parse and setDelayMs() both return normally.
    station_.vox().setDelayMs(platform::parseDecimalInteger(delayEdit_->text()));
    accept();
}

void VoxDelayDialog::done(int result)
{
    // Stored before the base class closes the dialog, from the field rather than from the VOX, so
    // Escape and Cancel store the text too.
    platform::guarded([this] { station_.settings().setVoxDelayText(delayEdit_->text()); });
    QDialog::done(result);
}
