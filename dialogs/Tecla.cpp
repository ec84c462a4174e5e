/*
 * Builds a key-choice dialog: a prompt label over a combo listing two keys, the first one
 * selected, fixed at 165 by 61 and centred. The widgets are public members that other code can
 * read. FormTecla points at the newest instance until that one is destroyed.
 */
#include "dialogs/Tecla.h"

#include "platform/ui/WindowStyle.h"

#include <QComboBox>
#include <QLabel>
#include <QVBoxLayout>

TFormTecla* FormTecla = nullptr;

TFormTecla::TFormTecla()
{
    FormTecla = this;
    setObjectName(QStringLiteral("FormTecla"));
    Label1 = new QLabel(QStringLiteral("Click y Selecciona una tecla:"), this);
    ComboBox1 = new QComboBox(this);
    ComboBox1->addItems({QStringLiteral("Ctrl-Izq-Left"), QStringLiteral("Insert-Ins")});
    ComboBox1->setCurrentIndex(0);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(6, 4, 6, 4);
    layout->addWidget(Label1);
    layout->addWidget(ComboBox1);
    platform::setFixedBorder(this, QSize(165, 61));
    platform::centreWindow(this);
}

TFormTecla::~TFormTecla()
{
    if (FormTecla == this)
        FormTecla = nullptr;
}
