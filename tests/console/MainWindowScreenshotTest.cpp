#include "StationFixture.h"
#include "console/MainWindow.h"

#include <QDir>
#include <QGuiApplication>
#include <QProcess>
#include <QPushButton>
#include <QScreen>
#include <QSet>
#include <QTest>

namespace {

class MainWindowOnScreen : public StationFixture { };

// Leaves the picture of the window as it shows on an X server for a person to look at.
TEST_F(MainWindowOnScreen, AppearsWithItsControls)
{
    installIconFiles();
    startStation();
    ASSERT_TRUE(windows);
    MainWindow& main = *mainWindow;
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&main));
    QCoreApplication::processEvents();

    const QRect frame = main.frameGeometry();
    const QImage shot = QGuiApplication::primaryScreen()->grabWindow(0).toImage().copy(frame);
    ASSERT_FALSE(shot.isNull());
    QDir().mkpath(QStringLiteral(VEXOLAN_ARTIFACT_DIR));
    EXPECT_TRUE(shot.save(QStringLiteral(VEXOLAN_ARTIFACT_DIR "/main-window.png")));

    // A drawn window, not an empty frame: many colours.
    QSet<QRgb> colours;
    for (int y = 0; y < shot.height(); y += 3) {
        for (int x = 0; x < shot.width(); x += 3)
            colours.insert(shot.pixel(x, y));
    }
    EXPECT_GT(colours.size(), 20);
    EXPECT_TRUE(main.pttButton->isVisible());
}

TEST_F(MainWindowOnScreen, TitleIsTheCaptionAlone)
{
    installIconFiles();
    startStation();
    ASSERT_TRUE(windows);
    ASSERT_TRUE(QTest::qWaitForWindowExposed(mainWindow));
    QProcess xprop;
    xprop.start(QStringLiteral("xprop"),
        {QStringLiteral("-id"), QString::number(mainWindow->winId()),
            QStringLiteral("_NET_WM_NAME")});
    ASSERT_TRUE(xprop.waitForFinished(10000));
    EXPECT_EQ(QString::fromUtf8(xprop.readAllStandardOutput()).trimmed(),
        "_NET_WM_NAME(UTF8_STRING) = \"Vexolan (Varden Edition)\"");
}

} // namespace
