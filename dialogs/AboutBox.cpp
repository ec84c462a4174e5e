/*
 * Builds the About dialog without a global pointer, giving each widget an object name. The title,
 * version and author texts are kept as bilingual pairs. The labels start in Spanish, and every
 * captionsWritten signal from the StationLanguage rewrites the title and both labels in the
 * language it carries. Only the version and author labels are kept as members, because only they
 * change after construction; the icon, name, credit and button stay as built.
 */
#include "dialogs/AboutBox.h"

#include "platform/ui/WindowStyle.h"
#include "station/StationLanguage.h"

#include <QFrame>
#include <QGridLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

namespace {

constexpr BilingualText title {"Acerda de...", "About..."};
constexpr BilingualText version {"Versión 5.19.03.15", "Version 5.19.03.15"};
constexpr BilingualText author {
    "Control de PTT para estaciones de radioaficionado",
    "Push-to-talk controller for amateur-radio stations"};

} // namespace

AboutBox::AboutBox(StationLanguage& language)
{
    setObjectName(QStringLiteral("aboutBox"));
    setWindowTitle(QStringLiteral("Acerca de..."));
    setWindowIcon(QIcon(QStringLiteral(":/icons/IconoGeneral.ico")));

    auto* panel = new QFrame(this);
    panel->setObjectName(QStringLiteral("panel"));
    panel->setFrameStyle(QFrame::Panel | QFrame::Sunken);
    auto* texts = new QGridLayout(panel);
    auto* programIcon = new QLabel(panel);
    programIcon->setObjectName(QStringLiteral("programIcon"));
    programIcon->setPixmap(QIcon(QStringLiteral(":/icons/IconoGeneral.ico")).pixmap(65, 65));
    programIcon->setFixedSize(65, 65);
    auto* productName = new QLabel(QStringLiteral("Vexolan"), panel);
    productName->setObjectName(QStringLiteral("productName"));
    QFont productFont = productName->font();
    productFont.setPointSizeF(productFont.pointSizeF() * 1.6);
    productFont.setBold(true);
    productName->setFont(productFont);
    // The Spanish text remains until the first captionsWritten emission.
    versionLabel_ = new QLabel(textIn(Language::Spanish, version), panel);
    versionLabel_->setObjectName(QStringLiteral("versionLabel"));
    auto* credit = new QLabel(QStringLiteral("Vexolan (Varden Edition)"), panel);
    credit->setObjectName(QStringLiteral("creditLabel"));
    authorLabel_ = new QLabel(textIn(Language::Spanish, author), panel);
    authorLabel_->setObjectName(QStringLiteral("authorLabel"));
    authorLabel_->setWordWrap(true);
    texts->addWidget(programIcon, 0, 0, 2, 1);
    texts->addWidget(productName, 0, 1);
    texts->addWidget(versionLabel_, 1, 1);
    texts->addWidget(credit, 2, 0, 1, 2);
    texts->addWidget(authorLabel_, 3, 0, 1, 2);

    auto* okButton = new QPushButton(QStringLiteral("OK"), this);
    okButton->setObjectName(QStringLiteral("okButton"));
    okButton->setDefault(true);
    // OK goes straight to QDialog::accept, with no handler of its own.
    connect(okButton, &QPushButton::clicked, this, &QDialog::accept);

    auto* layout = new QVBoxLayout(this);
    layout->addWidget(panel);
    layout->addWidget(okButton, 0, Qt::AlignHCenter);
    platform::setFixedBorder(this, QSize(298, 220));
    platform::centreWindow(this);
    // Because the dialog is the receiver, Qt drops this connection when the dialog is destroyed,
    // so a later emission never reaches a deleted box.
    connect(&language, &StationLanguage::captionsWritten, this, &AboutBox::writeCaptions);
}

// The child widgets have the dialog as their Qt parent and are deleted with it.
AboutBox::~AboutBox() = default;

void AboutBox::writeCaptions(Language language)
{
    // The title is rewritten from its pair here, so after the first emission it follows the
    // language.
    setWindowTitle(textIn(language, title));
    versionLabel_->setText(textIn(language, version));
    authorLabel_->setText(textIn(language, author));
}
