/*
 * Puts the real main window, help window and about box on screen and saves a picture of each under
 * the artifact directory. Each picture is checked for drawn content by counting its colours. One
 * more test asks xprop for the window's _NET_WM_NAME, to see the title the window manager gets.
 */
#include "StationFixture.h"
#include "console/MainWindow.h"
#include "dialogs/HelpWindow.h"

#include <QAction>
#include <QDir>
#include <QGuiApplication>
#include <QProcess>
#include <QPushButton>
#include <QScreen>
#include <QSet>
#include <QTest>

namespace {

// Leaves the picture of a window as it shows on the X server for a person to look at.
QImage saveScreenshot(QWidget& window, const QString& fileName)
{
    // A window that never gets exposed gives a null image, which the callers treat as a failure.
    if (!QTest::qWaitForWindowExposed(&window))
        return {};
    QCoreApplication::processEvents();
    const QRect frame = window.frameGeometry();
    // Grabs the whole screen, window id 0, then crops it to the window's frame, so the picture
    // also shows the decoration and anything lying over the window.
    const QImage shot = QGuiApplication::primaryScreen()->grabWindow(0).toImage().copy(frame);
    QDir().mkpath(QStringLiteral(VEXOLAN_ARTIFACT_DIR));
    EXPECT_TRUE(shot.save(QStringLiteral(VEXOLAN_ARTIFACT_DIR "/") + fileName))
        << qPrintable(fileName);
    return shot;
}

// A drawn window, not an empty frame: many colours.
int colourCount(const QImage& shot)
{
    QSet<QRgb> colours;
    // Samples every third pixel in each direction. That is enough to tell a drawn window from a
    // blank frame at a ninth of the cost.
    for (int y = 0; y < shot.height(); y += 3) {
        for (int x = 0; x < shot.width(); x += 3)
            colours.insert(shot.pixel(x, y));
    }
    return colours.size();
}

class MainWindowOnScreen : public StationFixture { };

TEST_F(MainWindowOnScreen, AppearsWithItsControls)
{
    installIconFiles();
    startStation();
    ASSERT_TRUE(windows);
    const QImage shot = saveScreenshot(window(), QStringLiteral("main-window.png"));
    ASSERT_FALSE(shot.isNull());
    EXPECT_GT(colourCount(shot), 20);
    EXPECT_TRUE(ui().pttButton->isVisible());
}

TEST_F(MainWindowOnScreen, ShowsEachLanguageTheHelpWindowAndTheAboutBox)
{
    startOnPort(true);
    clock.advance(900);
    const QImage spanish = saveScreenshot(window(), QStringLiteral("main-window-es.png"));
    ui().englishAction->trigger();
    const QImage english = saveScreenshot(window(), QStringLiteral("main-window-en.png"));
    ASSERT_FALSE(spanish.isNull());
    ASSERT_FALSE(english.isNull());
    // QImage equality compares pixels, so the two pictures must differ somewhere once the captions
    // change.
    EXPECT_NE(spanish, english) << "the captions changed";

    ui().helpAction->trigger();
    const QImage help = saveScreenshot(windows->help(true), QStringLiteral("help-window.png"));
    ASSERT_FALSE(help.isNull());
    EXPECT_EQ(help.size(), QSize(784, 561));
    EXPECT_GT(colourCount(help), 20);

    QImage about;
    // The about box opens modally. This handler shows and grabs it, then hides it so the modal
    // call can return to the test.
    modals.whileOpen([&](QDialog& box) {
        box.show();
        about = saveScreenshot(box, QStringLiteral("about-box-en.png"));
        box.hide();
    });
    ui().aboutAction->trigger();
    EXPECT_GT(colourCount(about), 20);
}

TEST_F(MainWindowOnScreen, TitleIsTheCaptionAlone)
{
    installIconFiles();
    startStation();
    ASSERT_TRUE(windows);
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&window()));
    QProcess xprop;
    xprop.start(QStringLiteral("xprop"),
        {QStringLiteral("-id"), QString::number(window().winId()), QStringLiteral("_NET_WM_NAME")});
    // Waits up to ten seconds for xprop to print the property.
    ASSERT_TRUE(xprop.waitForFinished(10000));
    EXPECT_EQ(QString::fromUtf8(xprop.readAllStandardOutput()).trimmed(),
        "_NET_WM_NAME(UTF8_STRING) = \"Vexolan (Varden Edition)\"");
}

} // namespace
