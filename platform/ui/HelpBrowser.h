#pragma once

#include <QTextBrowser>

namespace platform {

// Shows the program's help pages from its resources. A text browser reads local pages only, so
// the help works on a station PC without a network.
class HelpBrowser : public QTextBrowser {
    Q_OBJECT
public:
    using QTextBrowser::QTextBrowser;

    // Loads the page at the address, also when it is the page on show, and goes to the
    // address's anchor, if it has one.
    void navigate(const QString& address);
};

} // namespace platform
