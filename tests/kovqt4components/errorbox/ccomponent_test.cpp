// The error dialog: the page text of an exception chain, the title, the buttons during and
// after start-up, custom forms, the size on the screen, further exceptions while the window
// is open, and the details window.
#include "../../gui/guitest.h"
#include "../../kovqt4app/apptesthelpers.h"
#include "../../support/testpaths.h"
#include "../componenttest.h"
#include "../formdesigner/accesskeys.h"
#include "kov_core/sa/creferenceframe.h"
#include "kov_core/std/cbugexception.h"
#include "kov_core/std/cruntimeexception.h"
#include "kov_core/ucs/clilocale.h"
#include "kov_core/ucs/climessage.h"
#include "kovqt4/src/q4assist/ckq4appwidget.h"
#include "kovqt4/src/q4assist/q4kmv/ckq4exchange.h"
#include "kovqt4/src/q4assist/qstr.h"
#include "kovqt4components/src/q4errormsg/ccomponent.h"
#include "kovqt4components/src/q4errormsg/cerrordialog.h"
#include "kovqt4components/src/q4errormsg/cerrormessageview.h"
#include "kovqt4components/src/q4errormsg/cextendeddialog.h"

#include <QGuiApplication>
#include <QHeaderView>
#include <QImage>
#include <QLabel>
#include <QPushButton>
#include <QScreen>
#include <QStackedWidget>
#include <QTest>
#include <QTextBlock>
#include <QTextBrowser>
#include <QTextCursor>
#include <QTextDocument>
#include <QTimer>
#include <QTreeWidget>
#include <QUrl>
#include <algorithm>
#include <cstdlib>
#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace {

using kq4errorbox::cComponent;
using kq4errorbox::cErrorDialog;
using kq4errorbox::cExtendedDialog;

/// An exception without message, optionally naming a form of its own.
class cPlainException : public kstd::cAbstractException {
public:
    explicit cPlainException(const char* what, const char* form = nullptr)
        : cAbstractException(what, Runtime, nullptr, 0), mForm(form ? form : "") {}
    [[nodiscard]] kstd::cAbstractException* createObject() const override {
        return new cPlainException(*this);
    }
    [[nodiscard]] kstd::cAsciiString typeName() const override { return "cPlainException"; }
    [[nodiscard]] const kucs::cString* dialog() const override {
        return mForm.length() != 0 ? &mForm : nullptr;
    }

private:
    kucs::cString mForm;
};

kstd::cRuntimeException runtime(const char* text) {
    return kstd::cRuntimeException(kucs::cLIMessage() << text, nullptr, 0);
}

/// What the window showed while it was open.
struct cSeen {
    std::string title;
    std::string html;
    std::string plain;
    bool skip = false, retry = false, close = false;
    std::string closeText;
    QSize size, minimum;
    int pages = 0;
};

/// A component per test; each shown window is looked at by the test's action, which must
/// end it (a key, a click, hide).
class cErrorBoxTest : public kq4componenttest::tComponentTest<cComponent> {
protected:
    /// Shows e, records the window and runs act on it (which must hide it).
    cSeen show(const kstd::cAbstractException& e, const std::function<void(cErrorDialog&)>& act) {
        cSeen seen;
        component->setShownHook([&](cComponent& c) {
            cErrorDialog& w = *c.window();
            seen = look(w);
            act(w);
        });
        component->sltShow(e);
        EXPECT_EQ(component->window(), nullptr);
        return seen;
    }
    static cSeen look(cErrorDialog& w) {
        cSeen seen;
        seen.title = w.windowTitle().toStdString();
        if (w.messageView()) {
            seen.html = w.messageView()->html().toStdString();
            seen.plain = w.messageView()->toPlainText().toStdString();
        }
        seen.skip = w.skipButton() != nullptr;
        seen.retry = w.retryButton() != nullptr;
        seen.close = w.closeButton() != nullptr;
        if (w.closeButton())
            seen.closeText = w.closeButton()->text().toStdString();
        seen.size = w.size();
        seen.minimum = w.minimumSize();
        seen.pages = w.pages().count();
        return seen;
    }
    static void close(cErrorDialog& w) { w.hide(); }
    static int count(const std::string& text, const std::string& part) {
        int n = 0;
        for (std::size_t at = text.find(part); at != std::string::npos;
             at = text.find(part, at + 1))
            ++n;
        return n;
    }
};

TEST_F(cErrorBoxTest, TheChainGivesTheHeadingAndOneItemPerCause) {
    make();
    struct cCase {
        int causes;
        int reasons;
    } const cases[] = {{0, 0}, {1, 1}, {3, 1}};
    for (const cCase& c : cases) {
        SCOPED_TRACE(c.causes);
        kstd::cRuntimeException e = runtime("$KTR$Top problem");
        for (int i = 0; i < c.causes; ++i)
            e.link(runtime(("$KTR$cause " + std::to_string(i)).c_str()));
        const cSeen seen = show(e, close);
        EXPECT_EQ(count(seen.html, "<h2>Top problem</h2>"), 1) << seen.html;
        EXPECT_EQ(count(seen.html, "Reason"), c.reasons);
        EXPECT_EQ(count(seen.html, "<li>"), c.causes);
        EXPECT_NE(seen.html.find("<a href=extended>more...</a>"), std::string::npos);
    }
}

TEST_F(cErrorBoxTest, ABugAnywhereInTheChainTitlesTheWindow) {
    make();
    kstd::cRuntimeException plain = runtime("$KTR$plain");
    plain.link(runtime("$KTR$cause"));
    kstd::cRuntimeException withBug = runtime("$KTR$plain");
    withBug.link(runtime("$KTR$cause"));
    withBug.link(kstd::cBugException(kucs::cLIMessage() << "$KTR$deep bug", nullptr, 0));
    const kstd::cBugException bug(kucs::cLIMessage() << "$KTR$bug", nullptr, 0);
    EXPECT_EQ(show(plain, close).title, "Problem occurred!");
    EXPECT_EQ(show(withBug, close).title, "You have found a bug!");
    EXPECT_EQ(show(bug, close).title, "You have found a bug!");
}

// In German the window's title and buttons are German (the shipped locale file), and its
// button has an access key in both languages.
TEST_F(cErrorBoxTest, TheTitleAndButtonsFollowTheLanguage) {
    make();
    std::vector<std::string> faults{"not shown"};
    const auto lookAndClose = [&](cErrorDialog& w) {
        faults = kaccesskeytest::accessKeyFaults(w);
        close(w);
    };
    EXPECT_EQ(show(runtime("$KTR$plain"), lookAndClose).closeText, "&Close");
    EXPECT_EQ(faults, std::vector<std::string>());
    app->liLocale().loadFromFile(kucs::cString(
        (std::string(KOV_TEST_PATH("KOV_SOURCE_DIR")) + "/data/gui/lang/de.lng").c_str()));
    const cSeen plain = show(runtime("$KTR$plain"), lookAndClose);
    EXPECT_EQ(faults, std::vector<std::string>());
    EXPECT_EQ(plain.title, "Ein Problem ist aufgetreten!");
    EXPECT_EQ(plain.closeText, "S&chlie\xC3\x9F"
                               "en");
    const kstd::cBugException bug(kucs::cLIMessage() << "$KTR$bug", nullptr, 0);
    EXPECT_EQ(show(bug, close).title, "Sie haben einen Fehler gefunden!");
    app->liLocale().clear();
}

TEST_F(cErrorBoxTest, TextsEnterThePageEscaped) {
    make();
    const cSeen noMessage = show(cPlainException("device <i>says</i> no"), close);
    EXPECT_NE(noMessage.plain.find("Problem device <i>says</i> no"), std::string::npos)
        << noMessage.plain;
    const cSeen tags = show(runtime("$KTR$<b>x</b> & more"), close);
    EXPECT_NE(tags.html.find("&lt;b&gt;x&lt;/b&gt; &amp; more"), std::string::npos) << tags.html;
    EXPECT_NE(tags.plain.find("<b>x</b> & more"), std::string::npos) << tags.plain;
}

TEST_F(cErrorBoxTest, AfterStartUpOnlyCloseAndReturnClosesIt) {
    make();
    bool closed = false;
    const cSeen seen = show(runtime("$KTR$late"), [&](cErrorDialog& w) {
        QObject::connect(w.closeButton(), &QPushButton::clicked, [&] { closed = true; });
        QTest::keyClick(&w, Qt::Key_Return);
    });
    EXPECT_FALSE(seen.skip);
    EXPECT_FALSE(seen.retry);
    EXPECT_TRUE(seen.close);
    EXPECT_TRUE(closed);
    const cSeen escaped =
        show(runtime("$KTR$late"), [](cErrorDialog& w) { QTest::keyClick(&w, Qt::Key_Escape); });
    EXPECT_TRUE(escaped.close);
}

TEST_F(cErrorBoxTest, AFailedStartUpStepGetsSkipRetryCloseAndReturnRetries) {
    kovtest::cTempDir dir;
    const std::string config = dir.path("app.xml");
    kq4apptest::writeText(
        config, kq4apptest::configXml({{"Component", "NoSuchComponentLibrary", "x", "", ""}}, ""));
    make();
    app->loadFromFile(kucs::cString(config.c_str()));
    ASSERT_TRUE(app->isInitializing());
    // During the start-up but without a failed step there is nothing to skip or retry.
    const cSeen early = show(runtime("$KTR$early"), close);
    EXPECT_FALSE(early.skip);
    EXPECT_FALSE(early.retry);
    EXPECT_TRUE(early.close);
    EXPECT_THROW((void)app->loader()->poll(), kstd::cAbstractException);
    ASSERT_TRUE(app->loader()->isError());
    bool retried = false;
    std::vector<std::string> order;
    const cSeen seen = show(runtime("$KTR$early"), [&](cErrorDialog& w) {
        QList<QPushButton*> buttons = w.findChildren<QPushButton*>();
        std::sort(buttons.begin(), buttons.end(), [](QPushButton* a, QPushButton* b) {
            return a->geometry().x() < b->geometry().x();
        });
        for (QPushButton* b : buttons)
            order.push_back(b->text().toStdString());
        EXPECT_EQ(kaccesskeytest::accessKeyFaults(w), std::vector<std::string>());
        QObject::connect(w.retryButton(), &QPushButton::clicked, [&] { retried = true; });
        QTest::keyClick(&w, Qt::Key_Return);
    });
    EXPECT_TRUE(seen.skip);
    EXPECT_TRUE(seen.retry);
    EXPECT_TRUE(seen.close);
    EXPECT_EQ(order, (std::vector<std::string>{"&Skip", "&Retry", "&Close"}));
    EXPECT_TRUE(retried);
    EXPECT_FALSE(app->loader()->isError()); // retried: the next poll runs the step again
    EXPECT_THROW((void)app->loader()->poll(), kstd::cAbstractException);
    // A custom form is not used while the application starts.
    kq4apptest::writeText(dir.path("custom.xui"), "");
    const cSeen custom = show(cPlainException("x", dir.path("custom.xui").c_str()), close);
    EXPECT_TRUE(custom.close);
    EXPECT_NE(custom.plain.find("Problem x"), std::string::npos);
}

TEST_F(cErrorBoxTest, ACustomFormAfterStartUpReplacesTheTextAndTheCloseButton) {
    kovtest::cTempDir dir;
    const std::string form = dir.path("problem.xui");
    kq4apptest::writeText(
        form, "<?xml version=\"1.0\" encoding=\"UTF-8\" standalone=\"yes\"?>\n<Form><FormInfo "
              "ContextType=\"FormInfo\"><Type Type=\"AsciiString\">Dialog</Type><Name "
              "Type=\"AsciiString\">Problem</Name></FormInfo><ViewElement "
              "ContextType=\"ViewElement\"><Element ContextType=\"VBox\"></Element></ViewElement>"
              "</Form>\n");
    make();
    const cSeen custom = show(cPlainException("x", form.c_str()), [](cErrorDialog& w) {
        int forms = 0;
        for (QWidget* child : w.findChildren<QWidget*>())
            forms += dynamic_cast<cKQ4AppWidget*>(child) != nullptr ? 1 : 0;
        EXPECT_EQ(forms, 1);
        w.close(); // the close box only hides it
    });
    EXPECT_FALSE(custom.close);
    EXPECT_TRUE(custom.html.empty());
    // A form that cannot be built gives the standard page.
    const cSeen broken = show(cPlainException("y", dir.path("missing.xui").c_str()), close);
    EXPECT_TRUE(broken.close);
    EXPECT_NE(broken.plain.find("Problem y"), std::string::npos);
}

TEST_F(cErrorBoxTest, AHugeMessageIsClippedToTheScreen) {
    make();
    QScreen* const screen = QGuiApplication::primaryScreen();
    ASSERT_NE(screen, nullptr);
    const QRect area = screen->geometry();
    const QSize largest(area.width() * 90 / 100, area.height() * 80 / 100);
    std::string huge = "$KTR$";
    for (int i = 0; i < 60; ++i)
        huge += std::string(300, 'w') + "\n";
    kstd::cRuntimeException e = runtime(huge.c_str());
    for (int i = 0; i < 60; ++i)
        e.link(runtime("$KTR$a cause that makes the page long"));
    const cSeen seen = show(e, close);
    EXPECT_EQ(seen.size, largest);
    EXPECT_EQ(seen.minimum, largest);
    const cSeen small = show(runtime("$KTR$short"), close);
    EXPECT_LT(small.size.width(), largest.width());
    EXPECT_LT(small.minimum.width(), largest.width());
}

TEST_F(cErrorBoxTest, ALongMessageIsCutOnThePageWhileTheExceptionKeepsItAll) {
    make();
    constexpr unsigned int cLength = 3u << 20;
    kucs::cString big;
    (void)big.appendElements(cLength, 'x');
    kstd::cRuntimeException e(kucs::cLIMessage() << "$KTR$Top %text%" << big, nullptr, 0);
    e.link(kstd::cRuntimeException(kucs::cLIMessage() << "$KTR$%text%" << big, nullptr, 0));
    unsigned int kept = 0;
    const cSeen seen = show(e, [&](cErrorDialog& w) {
        kept = app->liLocale().translate(*w.messageView()->exception().liMessage()).length();
        close(w);
    });
    const std::string cut = std::string(cDisplayTextLimit - 4, 'x') + "\u2026";
    EXPECT_NE(seen.plain.find("Top " + cut), std::string::npos);
    EXPECT_NE(seen.plain.find(std::string(cDisplayTextLimit, 'x') + "\u2026"), std::string::npos);
    EXPECT_LT(seen.plain.size(), 3u * cDisplayTextLimit);
    EXPECT_EQ(kept, cLength + 4);
}

TEST_F(cErrorBoxTest, AnExceptionWhileTheWindowIsOpenBecomesItsNewPage) {
    make();
    std::string second, third;
    int pages = 0;
    const cSeen seen = show(runtime("$KTR$first"), [&](cErrorDialog& w) {
        component->sltShow(runtime("$KTR$second"));
        second = w.messageView()->html().toStdString();
        // One that escapes an event handler inside the window's loop arrives the same way.
        QTimer::singleShot(0, [] { throw runtime("$KTR$third"); });
        QTimer::singleShot(0, [&w, &third, &pages] {
            third = w.messageView()->html().toStdString();
            QTimer::singleShot(0, [&w, &pages] {
                pages = w.pages().count();
                w.hide();
            });
        });
    });
    EXPECT_NE(seen.html.find("first"), std::string::npos);
    EXPECT_NE(second.find("second"), std::string::npos) << second;
    EXPECT_NE(third.find("third"), std::string::npos) << third;
    EXPECT_EQ(pages, 1);
}

TEST_F(cErrorBoxTest, MoreShowsTheChainAndCallStackInTheDetailsWindowBesideTheDialog) {
    make();
    bool besides = false;
    std::string chainText;
    std::string causeText;
    std::string causeTip;
    std::vector<std::string> sources;
    std::string sourceTip;
    kstd::cRuntimeException withCause = runtime("$KTR$with details");
    withCause.link(runtime("$KTR$the reason"));
    // A reader's error names the file in its text and keeps the line of the data.
    withCause.link(
        kstd::cRuntimeException(kucs::cLIMessage() << "$KTR$a.hex, line 3: x", nullptr, 3));
    withCause.link(kstd::cRuntimeException(kucs::cLIMessage() << "$KTR$in the code",
                                           "lib/where.cpp", 77));
    const cSeen seen = show(withCause, [&](cErrorDialog& w) {
        QTextBrowser& view = *w.messageView();
        const QVariant page = view.loadResource(QTextDocument::HtmlResource, QUrl("extended"));
        EXPECT_EQ(page.toString(), w.messageView()->html());
        EXPECT_EQ(view.loadResource(QTextDocument::HtmlResource, QUrl("other")).toString(),
                  "blank");
        cExtendedDialog* const details = component->details();
        ASSERT_NE(details, nullptr);
        EXPECT_EQ(details->windowTitle().toStdString(), "Details...");
        EXPECT_EQ(details->tree().headerItem()->text(0).toStdString(), "Function");
        // No frame is kept on this platform: an exception without backtrace, an empty tree,
        // hidden with its label "Stack:"; the chain shows the error.
        EXPECT_EQ(details->tree().topLevelItemCount(), 0);
        EXPECT_FALSE(details->tree().isVisibleTo(details));
        for (const QLabel* label : details->findChildren<QLabel*>())
            EXPECT_FALSE(label->text() == "Stack:" && label->isVisibleTo(details));
        ASSERT_EQ(details->chain().topLevelItemCount(), 4);
        chainText = details->chain().topLevelItem(0)->text(0).toStdString();
        causeText = details->chain().topLevelItem(1)->text(0).toStdString();
        causeTip = details->chain().topLevelItem(1)->toolTip(0).toStdString();
        for (int i = 0; i < 4; ++i)
            sources.push_back(details->chain().topLevelItem(i)->text(1).toStdString());
        sourceTip = details->chain().topLevelItem(3)->toolTip(1).toStdString();
        EXPECT_TRUE(details->isVisible());
        const QRect dialog = w.frameGeometry();
        const QRect beside = details->frameGeometry();
        besides = !beside.intersects(dialog) && std::abs(beside.top() - dialog.top()) < 40;
        w.hide();
    });
    // The error window shows the texts; the details do not repeat them (they are tool tips)
    // but give each element's place and class, and where it arose.
    EXPECT_EQ(chainText, "Error (cRuntimeException)");
    EXPECT_EQ(causeText, "Cause 1 (cRuntimeException)");
    EXPECT_EQ(causeTip, "the reason");
    EXPECT_EQ(sources,
              (std::vector<std::string>{"not recorded", "not recorded", "line 3", "where.cpp:77"}));
    EXPECT_EQ(sourceTip, "lib/where.cpp:77");
    EXPECT_TRUE(besides);
    // The details window closed with the error window.
    EXPECT_EQ(component->details(), nullptr);
}

// Beside long class names and a long source path, the source column shows its heading and
// every source whole.
TEST_F(cErrorBoxTest, TheSourceColumnIsNeverCut) {
    make();
    kstd::cRuntimeException e = runtime("$KTR$with details");
    for (int i = 0; i < 3; ++i)
        e.link(kstd::cRuntimeException(
            kucs::cLIMessage() << "$KTR$deep",
            "src/kovqt4components/src/q4errormsg/a/rather/long/path/cextendeddialog.cpp", 1234));
    int shown = 0;
    int needed = 0;
    int rest = 0;
    (void)show(e, [&](cErrorDialog& w) {
        (void)w.messageView()->loadResource(QTextDocument::HtmlResource, QUrl("extended"));
        cExtendedDialog* const details = component->details();
        ASSERT_NE(details, nullptr);
        QTreeWidget& chain = details->chain();
        QCoreApplication::processEvents();
        shown = chain.columnWidth(1);
        const QAbstractItemView& view = chain;
        needed = std::max(view.sizeHintForColumn(1), chain.header()->sectionSizeHint(1));
        rest = chain.viewport()->width() - chain.columnWidth(0);
        w.hide();
    });
    EXPECT_GE(shown, needed);
    EXPECT_GE(rest, needed);
}

/// On a real X server.
class cErrorBoxXvfb : public cErrorBoxTest {};

// A load error's window and its details side by side: the window gives the texts, the details
// each element's place, class and where it arose, the line of the data file included.
TEST_F(cErrorBoxXvfb, TheDetailsOfALoadErrorNameEachElementAndWhereItArose) {
    make();
    kstd::cRuntimeException e = runtime("$KTR$Unable to load file!");
    e.link(runtime("$KTR$Read problems on file /tmp/bad.hex!"));
    e.link(kstd::cRuntimeException(
        kucs::cLIMessage() << "$KTR$/tmp/bad.hex, line 3: record type 09 is not an Intel hex "
                              "record type (00 to 05).",
        nullptr, 3));
    std::string lineSource;
    (void)show(e, [&](cErrorDialog& w) {
        (void)w.messageView()->loadResource(QTextDocument::HtmlResource, QUrl("extended"));
        cExtendedDialog* const details = component->details();
        ASSERT_NE(details, nullptr);
        EXPECT_TRUE(kovqttest::waitForWindow(w));
        EXPECT_TRUE(kovqttest::waitForWindow(*details));
        lineSource = details->chain().topLevelItem(2)->text(1).toStdString();
        QImage shot = QGuiApplication::primaryScreen()->grabWindow(0).toImage();
        EXPECT_TRUE(kovqttest::saveScreenshot(shot, "errorbox-load-error-details"));
        w.hide();
    });
    EXPECT_EQ(lineSource, "line 3");
}

/// The middle of the link to href in view's page, in viewport coordinates; null without it.
QPoint linkIn(QTextBrowser& view, const QString& href) {
    for (QTextBlock block = view.document()->begin(); block.isValid(); block = block.next()) {
        for (auto it = block.begin(); !it.atEnd(); ++it) {
            const QTextFragment fragment = it.fragment();
            if (fragment.charFormat().anchorHref() != href)
                continue;
            QTextCursor cursor(view.document());
            cursor.setPosition(fragment.position() + fragment.length() / 2);
            return view.cursorRect(cursor).center();
        }
    }
    return {};
}

TEST_F(cErrorBoxTest, AClickOnMoreLeavesTheFocusOnCloseSoThatReturnCloses) {
    make();
    bool closed = false;
    std::string focusAfterClick;
    show(runtime("$KTR$with details"), [&](cErrorDialog& w) {
        QObject::connect(w.closeButton(), &QPushButton::clicked, [&] { closed = true; });
        w.closeButton()->setFocus();
        QTextBrowser& view = *w.messageView();
        const QPoint more = linkIn(view, QStringLiteral("extended"));
        ASSERT_FALSE(more.isNull()) << "no link on the page";
        QTest::mouseClick(view.viewport(), Qt::LeftButton, {}, more);
        EXPECT_NE(component->details(), nullptr) << "the click opened no details";
        focusAfterClick = w.focusWidget() ? w.focusWidget()->metaObject()->className() : "none";
        // Return clicks Close (an animated click, after Qt's 100 ms).
        QTest::keyClick(&w, Qt::Key_Return);
        if (!QTest::qWaitFor([&] { return closed; }, 5000))
            w.hide();
    });
    EXPECT_EQ(focusAfterClick, "QPushButton");
    EXPECT_TRUE(closed);
}

TEST_F(cErrorBoxTest, TheWindowGoesWhenTheApplicationLeavesItsLoops) {
    make();
    bool wasVisible = false;
    show(runtime("$KTR$open at the end"), [&](cErrorDialog& w) {
        wasVisible = w.isVisible();
        QTimer::singleShot(0, [] { QCoreApplication::exit(0); });
    });
    EXPECT_TRUE(wasVisible);
}

TEST_F(cErrorBoxTest, TheApplicationsExceptionSignalOpensTheWindow) {
    make();
    std::string html;
    component->setShownHook([&](cComponent& c) {
        html = c.window()->messageView()->html().toStdString();
        c.window()->hide();
    });
    app->sigException(runtime("$KTR$reported"));
    EXPECT_NE(html.find("reported"), std::string::npos);
}

} // namespace
