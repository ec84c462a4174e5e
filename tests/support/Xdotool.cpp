#include "Xdotool.h"

#include <QProcess>
#include <gtest/gtest.h>

void xdotool(const QStringList& arguments)
{
    // Generous: the X server and the window manager share a loaded machine with other tests.
    constexpr int finishMs = 20000;
    QProcess process;
    process.start(QStringLiteral("xdotool"), arguments);
    ASSERT_TRUE(process.waitForFinished(finishMs)) << qPrintable(process.errorString());
    ASSERT_EQ(process.exitCode(), 0) << process.readAllStandardError().constData();
}
