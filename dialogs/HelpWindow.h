#pragma once

#include "station/Language.h"

#include <QWidget>

class StationLanguage;

namespace platform {
class HelpBrowser;
}

// A window showing the operator's guide; one instance per language. Closing it only hides it.
class HelpWindow : public QWidget {
    Q_OBJECT
public:
    // The window opens the guide where its language's half begins; its caption follows that
    // language's captions only.
    HelpWindow(Language language, StationLanguage& captions);
    ~HelpWindow() override;

    // Loads the guide again, at this window's language, and brings the window to the front.
    void showGuide();

private:
    const Language language_;
    platform::HelpBrowser* browser_;
};
