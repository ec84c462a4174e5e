#pragma once

#include <QDialog>

// The help window; one instance per language.
class HelpWindow : public QDialog {
    Q_OBJECT
public:
    // `instance` is the global pointer that names this window while it exists.
    HelpWindow(HelpWindow*& instance, const QString& objectName);
    ~HelpWindow() override;

private:
    HelpWindow*& instance_;
};

extern HelpWindow* englishHelpWindow;
extern HelpWindow* spanishHelpWindow;
