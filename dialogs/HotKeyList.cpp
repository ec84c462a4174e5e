/*
 * Shows the hot keys as one label per entry of hotKeyLines, in a fixed 203 by 122 dialog centred
 * over the given main window. To change the shown list, edit only that array.
 */
#include "dialogs/HotKeyList.h"

#include "platform/ui/WindowStyle.h"

#include <QLabel>
#include <QVBoxLayout>

namespace {

// In Spanish in both languages.
const char* const hotKeyLines[] = {
    "Esc(Minzdo)....................PTT",
    "Ctrl+1(Minzdo).....Mensaje Uno",
    "Ctrl+2(Minzdo).....Mensaje Dos",
    "Ctrl+3(Minzdo).....Mensaje Tres",
    "Ctrl+Inicio(M)....Repetir On/Off",
};

} // namespace

HotKeyList::HotKeyList(const QWidget& mainWindow)
{
    setObjectName(QStringLiteral("hotKeyList"));
    setWindowTitle(QStringLiteral("HotKeys"));
    auto* layout = new QVBoxLayout(this);
    for (const char* line : hotKeyLines)
        layout->addWidget(new QLabel(QString::fromUtf8(line), this));
    platform::setFixedBorder(this, QSize(203, 122));
    platform::centreWindow(this, &mainWindow);
}

HotKeyList::~HotKeyList() = default;
