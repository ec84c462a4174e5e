#include "dialogs/KeyboardKeyDialog.h"

#include "platform/ui/WindowStyle.h"

#include <QComboBox>
#include <QLabel>
#include <QVBoxLayout>

KeyboardKeyDialog* keyboardKeyDialog = nullptr;

KeyboardKeyDialog::KeyboardKeyDialog()
{
    keyboardKeyDialog = this;
    setObjectName(QStringLiteral("keyboardKeyDialog"));
    promptLabel = new QLabel(QStringLiteral("Click y Selecciona una tecla:"), this);
    keyCombo = new QComboBox(this);
    keyCombo->addItems({QStringLiteral("Ctrl-Izq-Left"), QStringLiteral("Insert-Ins")});
    keyCombo->setCurrentIndex(0);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(6, 4, 6, 4);
    layout->addWidget(promptLabel);
    layout->addWidget(keyCombo);
    platform::setFixedBorder(this, QSize(165, 61));
    platform::centreWindow(this);
}

KeyboardKeyDialog::~KeyboardKeyDialog()
{
    if (keyboardKeyDialog == this)
        keyboardKeyDialog = nullptr;
}
