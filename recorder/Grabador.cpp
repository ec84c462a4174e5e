/*
 * A fixed-border, centred Recorder dialog that publishes itself through the global Form2 while it
 * lives.
 */
#include "recorder/Grabador.h"

#include "platform/ui/WindowStyle.h"

TForm2* Form2 = nullptr;

TForm2::TForm2()
{
    Form2 = this;
    setObjectName(QStringLiteral("Form2"));
    setWindowTitle(QStringLiteral("Recorder"));
    platform::setFixedBorder(this, QSize(420, 200));
    platform::centreWindow(this);
}

TForm2::~TForm2()
{
    // The pointer is cleared only while it still names this instance, so a later TForm2 that took
    // it over keeps it.
    if (Form2 == this)
        Form2 = nullptr;
}
