#pragma once

#include <QWidget>

namespace platform {
class HelpBrowser;
}

// A window showing the operator's guide; one instance per language. Closing it only hides it.
class HelpWindow : public QWidget {
    Q_OBJECT
public:
    // `instance` is the global pointer that names this window while it exists; the window
    // opens the guide at `languageAnchor`, where its language's half begins.
    HelpWindow(HelpWindow*& instance, const QString& objectName, const QString& languageAnchor);
    ~HelpWindow() override;

    // Loads the guide again, at this window's language, and brings the window to the front.
    void showGuide();

    platform::HelpBrowser* browser;
    // The same page in both windows: the guide holds both languages.
    const QString helpAddress;

private:
    HelpWindow*& instance_;
    const QString languageAnchor_;
};

extern HelpWindow* englishHelpWindow;
extern HelpWindow* spanishHelpWindow;
