#include "dialogs/HotKeyList.h"

#include "console/MainWindow.h"
#include "platform/ui/WindowStyle.h"

HotKeyList* hotKeyList = nullptr;

HotKeyList::HotKeyList()
{
    hotKeyList = this;
    setObjectName(QStringLiteral("hotKeyList"));
    setWindowTitle(QStringLiteral("HotKeys"));
    platform::setFixedBorder(this, QSize(203, 122));
    platform::centreWindow(this, mainWindow);
}

HotKeyList::~HotKeyList()
{
    if (hotKeyList == this)
        hotKeyList = nullptr;
}
