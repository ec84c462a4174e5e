/*
 * Builds a fixed-size About dialog: a sunken panel holding the icon, the product name, the
 * version, the credits and a wrapped comment line, above an OK button that accepts the dialog. The
 * constructor stores the instance in the global AboutBox pointer, and the destructor clears that
 * pointer. All texts are fixed Spanish strings set once at construction.
 */
#include "dialogs/ABOUT.h"

#include "platform/ui/WindowStyle.h"

#include <QFrame>
#include <QGridLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

TAboutBox* AboutBox = nullptr;

TAboutBox::TAboutBox()
{
    // The global points at the most recently constructed box, and that is how other code reaches
    // it.
    AboutBox = this;
    setObjectName(QStringLiteral("AboutBox"));
    setWindowTitle(QStringLiteral("Acerca de..."));
    setWindowIcon(QIcon(QStringLiteral(":/icons/IconoGeneral.ico")));

    auto* panel = new QFrame(this);
    panel->setFrameStyle(QFrame::Panel | QFrame::Sunken);
    auto* texts = new QGridLayout(panel);
    ProgramIcon = new QLabel(panel);
    // The icon is drawn at 65 by 65, the same as the label's fixed size, so it is not scaled again
    // inside the label.
    ProgramIcon->setPixmap(QIcon(QStringLiteral(":/icons/IconoGeneral.ico")).pixmap(65, 65));
    ProgramIcon->setFixedSize(65, 65);
    ProductName = new QLabel(QStringLiteral("Vexolan"), panel);
    QFont productFont = ProductName->font();
    // The name's font grows by 1.6 times and turns bold: a 10-point font becomes 16-point.
    productFont.setPointSizeF(productFont.pointSizeF() * 1.6);
    productFont.setBold(true);
    ProductName->setFont(productFont);
    Version = new QLabel(QStringLiteral("Versión 5.19.03.15"), panel);
    Copyright = new QLabel(QStringLiteral("Vexolan (Varden Edition)"), panel);
    Comments = new QLabel(
        QStringLiteral("Control de P.T.T. para estaciones de radioaficionado."), panel);
    Comments->setWordWrap(true);
    // The icon spans rows 0 and 1 of column 0, beside the name and the version; the credits and
    // the comment each span both columns below.
    texts->addWidget(ProgramIcon, 0, 0, 2, 1);
    texts->addWidget(ProductName, 0, 1);
    texts->addWidget(Version, 1, 1);
    texts->addWidget(Copyright, 2, 0, 1, 2);
    texts->addWidget(Comments, 3, 0, 1, 2);

    OKButton = new QPushButton(QStringLiteral("OK"), this);
    OKButton->setDefault(true);
    connect(OKButton, &QPushButton::clicked, this, [this] { OKButtonClick(); });

    auto* layout = new QVBoxLayout(this);
    layout->addWidget(panel);
    layout->addWidget(OKButton, 0, Qt::AlignHCenter);
    platform::setFixedBorder(this, QSize(298, 220));
    platform::centreWindow(this);
}

TAboutBox::~TAboutBox()
{
    // The pointer is cleared only while it still names this instance, so a newer box that replaced
    // it keeps it.
    if (AboutBox == this)
        AboutBox = nullptr;
}

void TAboutBox::OKButtonClick()
{
    // Closes the dialog with the Accepted result, which a caller of exec() receives.
    accept();
}
