// The string browser and the text browser: rich text from nodes, edits written back, byte
// arrays and messages, links to topics, forms and images, and the "Home" entry.
#include "inputtesthelpers.h"
#include "mva2/kov_mva/view/std/cdvstdstringviewproperties.h"

#include <QApplication>
#include <QContextMenuEvent>
#include <QMenu>
#include <QPixmap>
#include <QTest>
#include <QTextBrowser>
#include <QTextCursor>
#include <QTimer>
#include <fstream>

namespace {

using namespace kovviewtest;

using BrowserElementTest = cInputsTest;

TEST(StringViewPropertiesTest, OnlyTheStringBrowserTranslatesByDefault) {
    using tProperties = kmva::cDVStdStringViewProperties;
    EXPECT_TRUE(tProperties(tProperties::StringBrowser).mTranslateText.value());
    EXPECT_FALSE(tProperties(tProperties::LineEdit).mTranslateText.value());
}

TEST_F(BrowserElementTest, HtmlNodeRendersWithoutTranslation) {
    d.html = kucs::cString("<b>bold</b> text");
    form();
    QTextBrowser& browser = get<QTextBrowser>("browser");
    EXPECT_EQ(browser.toPlainText(), QString("bold text"));
    EXPECT_TRUE(browser.toHtml().contains("font-weight"));
    EXPECT_FALSE(browser.isReadOnly());
    d.html = kucs::cString("<i>new</i>");
    EXPECT_EQ(browser.toPlainText(), QString("new"));
    EXPECT_EQ(pendingSubmits("html"), 0u);
}

TEST_F(BrowserElementTest, TypingWritesThePlainTextAndKeepsTheCursor) {
    d.html = kucs::cString("<b>bold</b> text");
    form();
    QTextBrowser& browser = get<QTextBrowser>("browser");
    browser.setFocus();
    browser.moveCursor(QTextCursor::End);
    QTest::keyClicks(&browser, "!");
    EXPECT_EQ(text(d.html.value()), "bold text!");
    EXPECT_EQ(pendingSubmits("html"), 1u);
    const int position = browser.textCursor().position();
    runQueue();
    EXPECT_EQ(browser.textCursor().position(), position);
    EXPECT_EQ(browser.toPlainText(), QString("bold text!"));
    // The browser that translates shows the value again with setText.
    EXPECT_EQ(get<QTextBrowser>("browserTr").toPlainText(), QString("bold text!"));
}

TEST_F(BrowserElementTest, ByteArrayShowsAsciiAndMessageIsReadOnly) {
    d.bytes = tBytes("Gr\xc3\xbc\xc3\x9f"
                     "e",
                     7);
    kucs::cLIMessage message(kstd::cAsciiString("Device %name% ready"));
    message << kucs::cString("P1");
    d.message = message;
    form();
    EXPECT_EQ(get<QTextBrowser>("browserBytes").toPlainText(), QString("Gr??e"));
    QTextBrowser& msg = get<QTextBrowser>("browserMsg");
    EXPECT_TRUE(msg.isReadOnly());
    EXPECT_EQ(msg.toPlainText(), QString("Device P1 ready"));
}

TEST_F(BrowserElementTest, UnreadableNodeShowsStars) {
    d.html = kucs::cString("visible");
    form();
    QTextBrowser& browser = get<QTextBrowser>("browser");
    d.html.properties().setReadable(false);
    EXPECT_EQ(browser.toPlainText(), QString("****"));
    EXPECT_FALSE(browser.isEnabled());
}

TEST_F(BrowserElementTest, LinkWithoutExtensionShowsItsTranslationAndHomeReturns) {
    locale.translator().addTranslation("topic", kucs::cString("The topic page"));
    form();
    mForm->show();
    QTextBrowser& help = get<QTextBrowser>("textBrowser");
    EXPECT_TRUE(help.toPlainText().startsWith("Welcome"));
    help.setSource(QUrl("topic"));
    EXPECT_EQ(help.toPlainText(), QString("The topic page"));
    // "Home" in the context menu shows the label again.
    QTimer::singleShot(0, [] {
        auto* const menu = qobject_cast<QMenu*>(QApplication::activePopupWidget());
        ASSERT_NE(menu, nullptr);
        const QList<QAction*> actions = menu->actions();
        ASSERT_FALSE(actions.isEmpty());
        EXPECT_EQ(actions.back()->text(), QString("Home"));
        actions.back()->trigger();
        menu->close();
    });
    QContextMenuEvent event(QContextMenuEvent::Mouse, QPoint(5, 5), help.mapToGlobal(QPoint(5, 5)));
    QApplication::sendEvent(help.viewport(), &event);
    EXPECT_TRUE(help.toPlainText().startsWith("Welcome"));
}

TEST_F(BrowserElementTest, FormLinksOpenOnlyInTheirBrowser) {
    d.html = kucs::cString("page");
    form();
    QTextBrowser& strings = get<QTextBrowser>("browserTr");
    QTextBrowser& help = get<QTextBrowser>("textBrowser");
    const struct {
        QTextBrowser* browser;
        const char* link;
        bool opens;
    } cases[] = {
        {&strings, "sub/help.dlg", true},  {&strings, "sub/help.xui", false},
        {&help, "sub/help.dlg", false},    {&help, "sub/help.xui", true},
        {&strings, "../up.dlg", false},    {&strings, "/abs/x.dlg", false},
        {&help, "sub/../../x.xui", false}, {&help, "http://host/x.xui", false},
        {&help, "C:/x.xui", false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.link);
        app.mgr.executed.clear();
        const QString page = c.browser->toPlainText();
        c.browser->setSource(QUrl(c.link));
        // Following a form link leaves the page as it is.
        EXPECT_EQ(c.browser->toPlainText(), page);
        runQueue();
        if (c.opens)
            EXPECT_EQ(app.mgr.executed, std::vector<std::string>{c.link});
        else
            EXPECT_TRUE(app.mgr.executed.empty());
    }
    // Following a link wrote nothing into the string node.
    EXPECT_EQ(text(d.html.value()), "page");
}

TEST_F(BrowserElementTest, ImagesComeThroughTheSearchPathsElseThePlaceholder) {
    kovtest::cTempDir dir;
    {
        const tBytes png = pngBytes(20, 10);
        std::ofstream(dir.path("pic.png"), std::ios::binary)
            .write(png.data(false), static_cast<std::streamsize>(png.length()));
        std::ofstream(dir.path("text.png")) << "no image";
    }
    kio::cSearchPaths paths;
    paths.addPath(kucs::cString(dir.path("").c_str()));
    form(&paths);
    for (const char* name : {"browser", "textBrowser"}) {
        SCOPED_TRACE(name);
        QTextBrowser& browser = get<QTextBrowser>(name);
        const QVariant image = browser.loadResource(QTextDocument::ImageResource, QUrl("pic.png"));
        EXPECT_EQ(image.value<QPixmap>().size(), QSize(20, 10));
        const QVariant broken =
            browser.loadResource(QTextDocument::ImageResource, QUrl("text.png"));
        EXPECT_EQ(broken.value<QPixmap>().size(), QSize(16, 16));
        // Not found, or not a plain relative name: nothing.
        for (const QString& link : {QString("none.png"), QString("../pic.png"),
                                    QString::fromStdString(dir.path("pic.png"))}) {
            const QVariant none = browser.loadResource(QTextDocument::ImageResource, QUrl(link));
            EXPECT_EQ(none.userType(), QMetaType::QString) << link.toStdString();
            EXPECT_TRUE(none.toString().isEmpty());
        }
        EXPECT_FALSE(
            browser.loadResource(QTextDocument::StyleSheetResource, QUrl("a.css")).isValid());
        EXPECT_FALSE(browser.loadResource(QTextDocument::MarkdownResource, QUrl("a.md")).isValid());
    }
}

TEST_F(BrowserElementTest, StringBrowserContextMenuOpensItsForm) {
    form();
    mForm->show();
    QTextBrowser& browser = get<QTextBrowser>("browser");
    QContextMenuEvent event(QContextMenuEvent::Mouse, QPoint(5, 5),
                            browser.mapToGlobal(QPoint(5, 5)));
    QApplication::sendEvent(browser.viewport(), &event);
    EXPECT_EQ(QApplication::activePopupWidget(), nullptr);
    runQueue();
    EXPECT_EQ(app.mgr.executed, std::vector<std::string>{"menu.xui"});
}

} // namespace
