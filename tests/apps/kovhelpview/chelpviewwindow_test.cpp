// The help viewer's window on a help folder of the test's own, offscreen: it opens the start
// page, follows a relative link that is clicked, and refuses links and resources that leave
// the help folder (another folder, a symbolic link out, another scheme, a missing page).
#include "../../kov_core/io/iotesthelpers.h"
#include "../../support/specialfiles.h"
#include "kovhelpview/chelpbrowser.h"
#include "kovhelpview/chelpviewwindow.h"

#include <QApplication>
#include <QMessageBox>
#include <QTest>
#include <QTextBlock>
#include <QTextCursor>
#include <QTextDocument>
#include <QUrl>
#include <filesystem>
#include <gtest/gtest.h>
#include <iostream>
#include <memory>
#include <string>
#include <unistd.h>

namespace {

int& appArgc() {
    static int argc = 1;
    return argc;
}
char** appArgv() {
    static char name[] = "HelpViewTests";
    static char* argv[] = {name, nullptr};
    return argv;
}

QString qs(const std::string& s) { return QString::fromStdString(s); }

/// help/index.html links to the pages of the cases; help/page2.html is inside,
/// secret.html and secret.png lie beside the folder, help/out.html is a symbolic link to
/// secret.html.
class cHelpViewTest : public ::testing::Test {
protected:
    cHelpViewTest() {
        const char* const links[] = {
            "page2.html", "sub/../page2.html#end",         "../secret.html",
            "out.html",   "https://example.com/help.html", "missing.html"};
        std::filesystem::create_directories(dir.path("help"));
        std::string index = "<html><head><title>Test help</title></head><body><p>Start</p>";
        for (const char* link : links)
            index += std::string("<p><a href=\"") + link + "\">" + link + "</a></p>";
        kovtest::writeFile(dir.path("help/index.html"),
                           index + "<img src=\"../secret.png\"></body></html>");
        kovtest::writeFile(dir.path("help/page2.html"),
                           "<html><head><title>Second page</title></head><body><p>Second</p>"
                           "<a name=\"end\">End</a></body></html>");
        kovtest::writeFile(dir.path("secret.html"),
                           "<html><head><title>Secret</title></head><body>Secret</body></html>");
        kovtest::writeFile(dir.path("secret.png"), "not really an image");
        (void)::symlink(dir.path("secret.html").c_str(), dir.path("help/out.html").c_str());
        window = std::make_unique<cHelpViewWindow>(qs(dir.path("help/index.html")));
        window->resize(600, 800);
        window->show();
    }

    /// Clicks the link whose text is text, as a user does.
    void click(const QString& text) {
        cHelpBrowser& browser = window->browser();
        const QTextCursor found = browser.document()->find(text);
        ASSERT_FALSE(found.isNull()) << text.toStdString();
        QTextCursor inside(browser.document());
        inside.setPosition(found.selectionStart() + 1);
        browser.setTextCursor(inside);
        browser.ensureCursorVisible();
        const QPoint at = browser.cursorRect(inside).center();
        QTest::mouseClick(browser.viewport(), Qt::LeftButton, {}, at);
    }

    QString page() const { return window->browser().source().toLocalFile(); }

    kovtest::cTempDir dir;
    std::unique_ptr<QApplication> app = std::make_unique<QApplication>(appArgc(), appArgv());
    std::unique_ptr<cHelpViewWindow> window;
};

TEST_F(cHelpViewTest, OpensTheStartPage) {
    EXPECT_EQ(page(), qs(dir.path("help/index.html")));
    EXPECT_EQ(window->windowTitle(), QStringLiteral("Test help"));
    EXPECT_TRUE(window->browser().toPlainText().startsWith(QStringLiteral("Start")));
    EXPECT_FALSE(window->message().isVisible());
}

TEST_F(cHelpViewTest, FollowsARelativeLinkInsideTheHelp) {
    for (const char* link : {"page2.html", "sub/../page2.html#end"}) {
        SCOPED_TRACE(link);
        window->browser().setSource(QUrl::fromLocalFile(qs(dir.path("help/index.html"))));
        click(QString::fromLatin1(link));
        EXPECT_TRUE(
            QTest::qWaitFor([&] { return page() == qs(dir.path("help/page2.html")); }, 5000))
            << page().toStdString();
        EXPECT_EQ(window->windowTitle(), QStringLiteral("Second page"));
        EXPECT_TRUE(window->browser().toPlainText().startsWith(QStringLiteral("Second")));
        EXPECT_FALSE(window->message().isVisible());
    }
}

TEST_F(cHelpViewTest, RefusesALinkThatLeavesTheHelp) {
    struct cCase {
        const char* link;
        const char* message;
    };
    const cCase cases[] = {
        {"../secret.html", "leads out of the help"},
        {"out.html", "leads out of the help"}, // a symbolic link to a page outside
        {"https://example.com/help.html", "https://example.com/help.html leads out of the help"},
        {"missing.html", "does not exist"},
    };
    for (const cCase& c : cases) {
        SCOPED_TRACE(c.link);
        window->message().hide();
        click(QString::fromLatin1(c.link));
        EXPECT_TRUE(QTest::qWaitFor([&] { return window->message().isVisible(); }, 5000));
        EXPECT_TRUE(window->message().text().contains(QString::fromLatin1(c.message)))
            << window->message().text().toStdString();
        EXPECT_EQ(page(), qs(dir.path("help/index.html")));
        EXPECT_EQ(window->windowTitle(), QStringLiteral("Test help"));
    }
    // Nor does a page named directly open.
    window->message().hide();
    window->browser().setSource(QUrl::fromLocalFile(qs(dir.path("secret.html"))));
    EXPECT_TRUE(window->message().isVisible());
    EXPECT_EQ(page(), qs(dir.path("help/index.html")));
}

TEST_F(cHelpViewTest, LoadsNoResourceFromOutside) {
    cHelpBrowser& browser = window->browser();
    EXPECT_FALSE(
        browser.loadResource(QTextDocument::ImageResource, QUrl("../secret.png")).isValid());
    EXPECT_FALSE(
        browser.loadResource(QTextDocument::HtmlResource, QUrl("../secret.html")).isValid());
    EXPECT_TRUE(browser.loadResource(QTextDocument::HtmlResource, QUrl("page2.html")).isValid());
}

// A page in the help folder that is a FIFO without a writer, a device or a folder is refused at
// once with the message naming it; the viewer does not wait in the open.
TEST_F(cHelpViewTest, APageThatIsNoRegularFileIsRefusedAtOnce) {
    cHelpBrowser& browser = window->browser();
    for (const kovtest::cSpecialCase& c : kovtest::cRefusedReadSources) {
        SCOPED_TRACE(c.what);
        const std::string name = "special" + std::to_string(static_cast<int>(c.kind)) + ".html";
        const std::string path = dir.path("help/" + name);
        if (const std::string skip = kovtest::makeSpecial(c.kind, path); !skip.empty()) {
            std::cout << "left out (" << c.what << "): " << skip << "\n";
            continue;
        }
        window->message().hide();
        const std::string outcome = kovtest::boundedRead(
            [&browser, &name]() -> std::string {
                const QVariant page =
                    browser.loadResource(QTextDocument::HtmlResource, QUrl(qs(name)));
                return page.isValid() ? "read" : "refused";
            },
            c.kind == kovtest::cSpecialKind::LinkToFifo ? path + ".real" : path);
        EXPECT_EQ(outcome, "refused");
        EXPECT_TRUE(QTest::qWaitFor([&] { return window->message().isVisible(); }, 5000));
        EXPECT_TRUE(window->message().text().contains(qs(path) + " is not a regular file"))
            << window->message().text().toStdString();
    }
}

TEST_F(cHelpViewTest, AMissingStartPageShowsTheMessage) {
    const cHelpViewWindow missing(qs(dir.path("help/none.html")));
    EXPECT_TRUE(
        missing.findChild<QMessageBox*>()->text().contains(QStringLiteral("does not exist")));
}

} // namespace
