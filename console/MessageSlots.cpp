// The three message slots: choosing their files and labelling their buttons.
#include "console/VexolanProyectoSeguridad.h"

#include "platform/serial/ComLed.h"

#include <QAction>
#include <QCheckBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

namespace {

constexpr int longestCaption = 12;
constexpr int droppedExtension = 4;

struct SlotTexts {
    const char* spanishCaption;
    const char* englishCaption;
    const char* spanishWarning;
    const char* englishWarning;
};

constexpr SlotTexts slotTexts[] = {
    {"Mensaje Uno", "Message One", "Antes debe cargar un archivo de audio en Mensaje Uno.",
        "Before load audio file for Message One."},
    {"Mensaje Dos", "Message Two", "Antes debe cargar un archivo de audio en Mensaje Dos.",
        "Before load audio file for Message Two."},
    {"Mensaje Tres", "Message Three", "Antes debe cargar un archivo de audio en Mensaje Tres.",
        "Before load audio file for Message Three."},
};

// A button caption shows "&" as itself rather than as a shortcut mark.
QString plainCaption(const QString& text)
{
    return QString(text).replace(QLatin1Char('&'), QStringLiteral("&&"));
}

// A hint shows a file name as it is, never as markup.
QString plainHint(const QString& text)
{
    if (!Qt::mightBeRichText(text))
        return text;
    return QStringLiteral("<p style='white-space:pre'>%1</p>").arg(text.toHtmlEscaped());
}

} // namespace

TFormularioPrincipal::MessageSlot TFormularioPrincipal::messageSlot(int index)
{
    const std::array<MessageSlot, 3> all {{
        {Mensaje1, &OpenDialog1, CargarMensajeUno1},
        {Mensaje2, &OpenDialog2, CargarMensajeDos1},
        {Mensaje3, &OpenDialog3, CargarMensajeTres1},
    }};
    return all[index];
}

QString TFormularioPrincipal::defaultMessageCaption(int index) const
{
    const SlotTexts& texts = slotTexts[index];
    return ChooseLanguageText(
        QString::fromUtf8(texts.spanishCaption), QString::fromUtf8(texts.englishCaption));
}

QString TFormularioPrincipal::missingMessageWarning(int index) const
{
    const SlotTexts& texts = slotTexts[index];
    return ChooseLanguageText(
        QString::fromUtf8(texts.spanishWarning), QString::fromUtf8(texts.englishWarning));
}

void TFormularioPrincipal::CargarMensajeUno1Click()
{
    loadMessage(0);
}

void TFormularioPrincipal::CargarMensajeDos1Click()
{
    loadMessage(1);
}

void TFormularioPrincipal::CargarMensajeTres1Click()
{
    loadMessage(2);
}

void TFormularioPrincipal::loadMessage(int index)
{
    const MessageSlot slot = messageSlot(index);
    const bool chosen = slot.dialog->Execute();
    if (slot.dialog->FileName.isEmpty()) {
        ApplyMicMute();
        return;
    }
    if (!chosen)
        return;
    MessageMissing[index] = false;
    MessageLoaded[index] = true;
    const QString name = ShowMessageFileName(slot.button, *slot.dialog);
    slot.button->setText(
        name.size() > longestCaption ? defaultMessageCaption(index) : plainCaption(name));
}

QString TFormularioPrincipal::ShowMessageFileName(
    QPushButton* button, const platform::FileDialog& dialog)
{
    const QString namePart = dialog.FileName.section(QLatin1Char('/'), -1);
    const QString name = namePart.left(std::max<qsizetype>(0, namePart.size() - droppedExtension));
    button->setToolTip(plainHint(name));
    return name;
}

bool TFormularioPrincipal::messageDialogCanClose(const QString& fileName)
{
    if (!fileName.isEmpty() && !ComLed2->isLit()) {
        RepetirOn->setEnabled(true);
        Label2->setEnabled(true);
        Label3->setEnabled(true);
        EditSegundos->setEnabled(true);
    }
    return true;
}
