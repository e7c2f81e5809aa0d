// The label element: its own text and picture, string, message and byte-array nodes, scaled
// pictures, pictures named by a node, translated texts and links that open forms.
#include "kovqt4/src/q4assist/qstr.h"
#include "viewplugintest.h"

#include <QApplication>
#include <QLabel>
#include <QPixmap>
#include <QTest>
#include <QTimer>
#include <filesystem>
#include <functional>
#include <fstream>

namespace {

using namespace kovviewtest;

/// The labels of labels.xui on the model "Dev".
class LabelElementTest : public cViewPluginTest {
protected:
    LabelElementTest() : d(makeDev()) {}

    QLabel& label(cKQ4AppWidget& form, const char* name) {
        auto* const found = element<QLabel>(form, name);
        EXPECT_NE(found, nullptr) << name;
        return found ? *found : dummy;
    }

    cDevModel& d;
    QLabel dummy;
};

TEST_F(LabelElementTest, LabelWithoutModelShowsItsTextEnabled) {
    dev.reset();
    const kstd::tAutoPtr<cKQ4AppWidget> form = dialog("labels.xui");
    QLabel& plain = label(*form, "plain");
    EXPECT_EQ(plain.text(), QString("Hello"));
    EXPECT_TRUE(plain.isEnabled());
    EXPECT_FALSE(plain.wordWrap());
    // Labels of a model that is not there are enabled too.
    EXPECT_TRUE(label(*form, "text").isEnabled());
}

TEST_F(LabelElementTest, StringAndMessageNodesGiveTheText) {
    d.text = kucs::cString("first");
    kucs::cLIMessage message(kstd::cAsciiString("Device %name% ready"));
    message << kucs::cString("P1");
    d.message = message;
    const kstd::tAutoPtr<cKQ4AppWidget> form = dialog("labels.xui");
    QLabel& text = label(*form, "text");
    EXPECT_EQ(text.text(), QString("first"));
    EXPECT_EQ(label(*form, "message").text(), QString("Device P1 ready"));
    d.text = kucs::cString("second");
    EXPECT_EQ(text.text(), QString("second"));
    EXPECT_EQ(pendingSubmits("text"), 0u);
}

TEST_F(LabelElementTest, LabelsShowTheirOwnTextAgainWhenTheirNodeGoes) {
    const struct {
        const char* how;
        std::function<void()> lose;
    } cases[] = {
        {"model destroyed", [this] { dev.reset(); }},
        {"argument removed", [this] { args.removeParameter("dev"); }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.how);
        cDevModel& model = makeDev();
        args.setParameter("dev", kcs::cComponentAddr(0, 0), "Root.Dev");
        model.text = kucs::cString("Demo");
        model.message = kucs::cLIMessage(kstd::cAsciiString("Device ready"));
        model.image = pngBytes(64, 16);
        const kstd::tAutoPtr<cKQ4AppWidget> form = dialog("labels.xui");
        ASSERT_EQ(label(*form, "fallback").text(), QString("Demo"));
        c.lose();
        EXPECT_EQ(label(*form, "fallback").text(), QString("No node"));
        EXPECT_EQ(label(*form, "text").text(), QString());
        EXPECT_EQ(label(*form, "message").text(), QString());
        EXPECT_TRUE(label(*form, "image").pixmap().isNull());
    }
}

TEST_F(LabelElementTest, ReadableButNotWritableStringNodeDisablesTheLabel) {
    const kstd::tAutoPtr<cKQ4AppWidget> form = dialog("labels.xui");
    QLabel& text = label(*form, "text");
    EXPECT_TRUE(text.isEnabled());
    d.text.properties().setWritable(false);
    EXPECT_FALSE(text.isEnabled());
    d.text.properties().setWritable(true);
    EXPECT_TRUE(text.isEnabled());
}

TEST_F(LabelElementTest, ByteArrayNodeShowsItsPictureScaledAsAsked) {
    d.image = pngBytes(64, 16);
    const kstd::tAutoPtr<cKQ4AppWidget> form = dialog("labels.xui");
    const struct {
        const char* label;
        QSize size;
    } cases[] = {
        {"image", {64, 16}},      // no scaling
        {"scaledWidth", {32, 8}}, // into 32 x 32, keeping the aspect ratio
        {"scaledBoth", {32, 16}}, // exactly 32 x 16
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.label);
        EXPECT_EQ(label(*form, c.label).pixmap().size(), c.size);
    }
    // Bytes that are no picture leave the last one.
    d.image = tBytes("no image", 8);
    EXPECT_EQ(label(*form, "image").pixmap().size(), QSize(64, 16));
}

TEST_F(LabelElementTest, NodeNamingAPictureFileShowsItElseThePixmap) {
    kovtest::cTempDir dir;
    {
        const tBytes bytes = pngBytes(20, 10);
        std::ofstream(dir.path("pic.png"), std::ios::binary)
            .write(bytes.data(false), static_cast<std::streamsize>(bytes.length()));
    }
    kio::cSearchPaths paths;
    paths.addPath(kucs::cString(dir.path("").c_str()));
    d.fallback = pngBytes(12, 12);
    d.picture = kucs::cString("pic.png");
    const kstd::tAutoPtr<cKQ4AppWidget> form = dialog("labels.xui", &paths);
    QLabel& named = label(*form, "named");
    EXPECT_EQ(named.pixmap().size(), QSize(20, 10));
    EXPECT_TRUE(named.text().isEmpty());
    // A name that is neither found nor a file: the Pixmap property's picture.
    d.picture = kucs::cString("nofile.png");
    EXPECT_EQ(named.pixmap().size(), QSize(12, 12));
    // The file's own path works without the search paths.
    d.picture = kucs::cString(dir.path("pic.png").c_str());
    EXPECT_EQ(named.pixmap().size(), QSize(20, 10));
    d.picture = kucs::cString();
    EXPECT_EQ(named.pixmap().size(), QSize(12, 12));
}

TEST_F(LabelElementTest, ImagesOfNodeTextsComeFromTheFormFoldersOnly) {
    // The picture lies in a folder of the search paths; the text names it in several ways.
    kovtest::cTempDir dir;
    std::filesystem::create_directories(dir.path("forms"));
    {
        const tBytes bytes = pngBytes(200, 100);
        std::ofstream(dir.path("forms/pic.png"), std::ios::binary)
            .write(bytes.data(false), static_cast<std::streamsize>(bytes.length()));
    }
    kio::cSearchPaths paths;
    paths.addPath(kucs::cString(dir.path("forms").c_str()));
    const kstd::tAutoPtr<cKQ4AppWidget> form = dialog("labels.xui", &paths);
    QLabel& text = label(*form, "text");
    const std::string absolute = dir.path("forms/pic.png");
    const struct {
        std::string source;
        bool shown;
    } cases[] = {
        {"pic.png", true}, // found through the search paths
        {absolute, false},
        {"file://" + absolute, false},
        {"../forms/pic.png", false}, // leaves the form folder
        {"nofile.png", false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.source);
        d.text = kucs::cString(("<img src=\"" + c.source + "\">").c_str());
        // The picture's width when Qt has it, a small placeholder else.
        EXPECT_EQ(text.sizeHint().width() >= 200, c.shown) << text.sizeHint().width();
    }
}

TEST_F(LabelElementTest, TranslatedLabelFollowsALanguageSwitch) {
    d.text = kucs::cString("greeting");
    const kstd::tAutoPtr<cKQ4AppWidget> form = dialog("labels.xui");
    QLabel& translated = label(*form, "translated");
    QLabel& plain = label(*form, "text");
    EXPECT_EQ(translated.text(), QString("greeting"));
    locale.translator().addTranslation("greeting", kucs::cString("Hallo"));
    locale.translator().addTranslation("Hello", kucs::cString("Guten Tag"));
    locale.sigLocaleChanged();
    EXPECT_EQ(translated.text(), QString("Hallo"));
    EXPECT_EQ(plain.text(), QString("greeting"));
    // The label's own text is a text of the form: always translated.
    EXPECT_EQ(label(*form, "plain").text(), QString("Guten Tag"));
    // A text with other than ASCII characters is no key: it shows whole, not as the
    // translation of its "?" form.
    locale.translator().addTranslation("gr??e", kucs::cString("Gruss"));
    d.text = kucs::cString(u"gr\u00fc\u00dfe");
    EXPECT_EQ(translated.text(), QString::fromUtf8("gr\u00fc\u00dfe"));
}

TEST_F(LabelElementTest, ALongTextIsCutForTheScreenWhileTheNodeKeepsItAll) {
    // A few MB: Qt's layout of the whole text would take seconds and hundreds of MB.
    constexpr unsigned int cLength = 3u << 20;
    kucs::cString big;
    (void)big.appendElements(cLength, 'x');
    const QString shown = QString(cDisplayTextLimit, QChar('x')) + QChar(0x2026);
    const kstd::tAutoPtr<cKQ4AppWidget> form = dialog("labels.xui");
    d.text = big;
    d.message = kucs::cLIMessage(kstd::cAsciiString("%text%")) << big;
    for (const char* name : {"text", "translated", "message"}) {
        SCOPED_TRACE(name);
        QLabel& shownBy = label(*form, name);
        EXPECT_EQ(shownBy.text().size(), shown.size());
        EXPECT_TRUE(shownBy.text() == shown);
        EXPECT_GT(shownBy.sizeHint().width(), 0);
    }
    // The node keeps the whole text.
    EXPECT_EQ(d.text.value().length(), cLength);
}

/// Clicks the middle of a label whose whole text is one link.
void clickLink(QLabel& label) {
    label.adjustSize();
    QTest::mouseClick(&label, Qt::LeftButton, Qt::NoModifier, label.rect().center());
}

TEST_F(LabelElementTest, LinkOpensItsFormAfterTheClick) {
    const kstd::tAutoPtr<cKQ4AppWidget> form = dialog("labels.xui");
    form->show();
    QLabel& link = label(*form, "link");
    clickLink(link);
    EXPECT_TRUE(app.mgr.executed.empty());
    runQueue();
    EXPECT_EQ(app.mgr.executed, std::vector<std::string>{"linked.xui"});
}

TEST_F(LabelElementTest, LinksOfNodeTextsOpenOnlyRelativeFormNames) {
    const kstd::tAutoPtr<cKQ4AppWidget> form = dialog("labels.xui");
    form->show();
    QLabel& text = label(*form, "text");
    const struct {
        const char* target;
        bool opens;
    } cases[] = {
        {"sub/form.xui", true},     {"/tmp/x.xui", false}, // absolute
        {"../x.xui", false},                               // leaves the form root
        {"sub/../../x.xui", false}, {"..\\x.xui", false},  // backslashes separate too
        {"\\\\host\\x.xui", false}, {"C:/x.xui", false},   // a drive
        {"..x.xui", true},                                 // ".." only as a whole part
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.target);
        app.mgr.executed.clear();
        d.text = kucs::cString((std::string("<a href=\"") + c.target + "\">open</a>").c_str());
        clickLink(text);
        runQueue();
        if (c.opens)
            EXPECT_EQ(app.mgr.executed, std::vector<std::string>{c.target});
        else
            EXPECT_TRUE(app.mgr.executed.empty());
    }
}

TEST_F(LabelElementTest, LinkedFormRunsWithTheManager) {
    app.mgr.runForms = true;
    const kstd::tAutoPtr<cKQ4AppWidget> form = dialog("labels.xui");
    form->show();
    // The linked form is closed as soon as it is up.
    QTimer closer;
    QObject::connect(&closer, &QTimer::timeout, [&] {
        for (QWidget* w : QApplication::topLevelWidgets())
            if (auto* const linked = dynamic_cast<cKQ4AppWidget*>(w);
                linked && linked != form.get() && linked->isVisible())
                linked->requestClose(5);
    });
    closer.start(10);
    clickLink(label(*form, "link"));
    runQueue();
    EXPECT_EQ(app.mgr.executed, std::vector<std::string>{"linked.xui"});
}

} // namespace
