#include "platform/ui/HelpBrowser.h"

namespace platform {

void HelpBrowser::navigate(const QString& address)
{
    const QUrl url(address);
    // setSource only scrolls within the page on show; reading it afresh takes a reload.
    if (url.adjusted(QUrl::RemoveFragment) == source().adjusted(QUrl::RemoveFragment))
        reload();
    setSource(url);
}

} // namespace platform
