// The three message slots: choosing their files and labelling their buttons.
#include "console/MainWindow.h"

#include "platform/serial/Lamp.h"

#include <QAction>
#include <QCheckBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

namespace {

// A name longer than 12 characters, measured after the extension is cut, is too wide for a button
// and gets the slot's default caption instead.
constexpr int longestCaption = 12;
// The last four characters are dropped as the extension, so "saludo.wav" becomes "saludo"; a name
// of four characters or fewer becomes empty.
constexpr int droppedExtension = 4;

struct SlotTexts {
    const char* spanishCaption;
    const char* englishCaption;
    const char* spanishWarning;
    const char* englishWarning;
};

// Indexed by slot, 0 to 2; any other index reads past the table.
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

QString MainWindow::defaultMessageCaption(int index) const
{
    const SlotTexts& texts = slotTexts[index];
    return chooseLanguageText(
        QString::fromUtf8(texts.spanishCaption), QString::fromUtf8(texts.englishCaption));
}

QString MainWindow::missingMessageWarning(int index) const
{
    const SlotTexts& texts = slotTexts[index];
    return chooseLanguageText(
        QString::fromUtf8(texts.spanishWarning), QString::fromUtf8(texts.englishWarning));
}

// An empty file name ends the load with the microphone mute reapplied, whatever the dialog
// returned; a cancelled dialog that still holds an earlier name changes nothing.
void MainWindow::onLoadMessageActionTriggered(int slot)
{
    platform::FileDialog& dialog = messageFileDialogs[slot];
    const bool chosen = dialog.exec();
    if (dialog.fileName.isEmpty()) {
        applyMicMute();
        return;
    }
    if (!chosen)
        return;
    // From now on the slot counts as loaded, so pressing its button plays the message instead of
    // opening this dialog.
    messageMissing[slot] = false;
    messageLoaded[slot] = true;
    const QString name = showMessageFileName(messageButtons[slot], dialog);
    messageButtons[slot]->setText(
        name.size() > longestCaption ? defaultMessageCaption(slot) : plainCaption(name));
}

// Takes the text after the last "/", cuts the extension and puts the full result in the tooltip,
// then returns it so the caller can pick the caption by its length.
QString MainWindow::showMessageFileName(QPushButton* button, const platform::FileDialog& dialog)
{
    const QString namePart = dialog.fileName.section(QLatin1Char('/'), -1);
    const QString name = namePart.left(std::max<qsizetype>(0, namePart.size() - droppedExtension));
    button->setToolTip(plainHint(name));
    return name;
}

bool MainWindow::onMessageFileDialogAccepted(const QString& fileName)
{
    // The four repeat controls are enabled only for a real file while the CW lamp is dark; the
    // result is true either way.
    if (!fileName.isEmpty() && !cwLamp->isLit()) {
        repeatCheck->setEnabled(true);
        secondsLabel->setEnabled(true);
        countdownLabel->setEnabled(true);
        secondsEdit->setEnabled(true);
    }
    return true;
}
