#include "dialogs/AboutBox.h"

#include "platform/ui/WindowStyle.h"

#include <QFrame>
#include <QGridLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

AboutBox* aboutBox = nullptr;

AboutBox::AboutBox()
{
    aboutBox = this;
    setObjectName(QStringLiteral("aboutBox"));
    setWindowTitle(QStringLiteral("Acerca de..."));
    setWindowIcon(QIcon(QStringLiteral(":/icons/IconoGeneral.ico")));

    auto* panel = new QFrame(this);
    panel->setFrameStyle(QFrame::Panel | QFrame::Sunken);
    auto* texts = new QGridLayout(panel);
    auto* programIcon = new QLabel(panel);
    programIcon->setPixmap(QIcon(QStringLiteral(":/icons/IconoGeneral.ico")).pixmap(65, 65));
    programIcon->setFixedSize(65, 65);
    auto* productName = new QLabel(QStringLiteral("Vexolan"), panel);
    QFont productFont = productName->font();
    productFont.setPointSizeF(productFont.pointSizeF() * 1.6);
    productFont.setBold(true);
    productName->setFont(productFont);
    versionLabel = new QLabel(QStringLiteral("Versión 5.19.03.15"), panel);
    auto* credit = new QLabel(QStringLiteral("Vexolan (Varden Edition)"), panel);
    authorLabel
        = new QLabel(QStringLiteral("Control de PTT para estaciones de radioaficionado"), panel);
    authorLabel->setWordWrap(true);
    texts->addWidget(programIcon, 0, 0, 2, 1);
    texts->addWidget(productName, 0, 1);
    texts->addWidget(versionLabel, 1, 1);
    texts->addWidget(credit, 2, 0, 1, 2);
    texts->addWidget(authorLabel, 3, 0, 1, 2);

    okButton = new QPushButton(QStringLiteral("OK"), this);
    okButton->setDefault(true);
    connect(okButton, &QPushButton::clicked, this, [this] { onOkButtonClicked(); });

    auto* layout = new QVBoxLayout(this);
    layout->addWidget(panel);
    layout->addWidget(okButton, 0, Qt::AlignHCenter);
    platform::setFixedBorder(this, QSize(298, 220));
    platform::centreWindow(this);
}

AboutBox::~AboutBox()
{
    if (aboutBox == this)
        aboutBox = nullptr;
}

void AboutBox::onOkButtonClicked()
{
    accept();
}
