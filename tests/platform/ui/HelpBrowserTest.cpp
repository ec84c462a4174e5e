/*
 * Checks that HelpBrowser::navigate loads a local file address, scrolls to the anchor named by its
 * fragment, and reads the file again on each navigation, even to the same address. The fixture
 * writes a page with 200 filler paragraphs before an "end" anchor into a temporary folder, so the
 * shown 300x200 browser has room to scroll.
 */
#include "platform/ui/HelpBrowser.h"

#include <QFile>
#include <QScrollBar>
#include <QTemporaryDir>
#include <QUrl>
#include <gtest/gtest.h>

namespace {

// A page long enough to scroll, with an anchor at its end.
class HelpBrowserPage : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(dir.isValid());
        write("first");
        // The browser is sized and shown so the page gets a real scroll range.
        browser.resize(300, 200);
        browser.show();
    }

    void write(const char* firstLine)
    {
        QFile file(dir.filePath(QStringLiteral("page.html")));
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        QByteArray html = QByteArray("<p>") + firstLine + "</p>";
        for (int line = 0; line < 200; ++line)
            html += "<p>line</p>";
        file.write(html + "<a name=\"end\"></a><p>last</p>");
    }

    QString address(const QString& anchor = {}) const
    {
        QUrl url = QUrl::fromLocalFile(dir.filePath(QStringLiteral("page.html")));
        // The default empty anchor gives an address without a fragment.
        url.setFragment(anchor);
        return url.toString();
    }

    int scrolled() const { return browser.verticalScrollBar()->value(); }

    QTemporaryDir dir;
    platform::HelpBrowser browser;
};

TEST_F(HelpBrowserPage, OpensThePageAtTheAnchorOfTheAddress)
{
    browser.navigate(address());
    EXPECT_TRUE(browser.toPlainText().startsWith("first"));
    EXPECT_EQ(scrolled(), 0);
    browser.navigate(address("end"));
    EXPECT_GT(scrolled(), 0);
}

TEST_F(HelpBrowserPage, ReadsThePageAgainAtEveryNavigation)
{
    browser.navigate(address("end"));
    write("second");
    // Scrolling back to the top first means a nonzero position afterwards can come only from the
    // second navigation.
    browser.verticalScrollBar()->setValue(0);
    browser.navigate(address("end"));
    EXPECT_TRUE(browser.toPlainText().startsWith("second"));
    EXPECT_GT(scrolled(), 0);
}

} // namespace
