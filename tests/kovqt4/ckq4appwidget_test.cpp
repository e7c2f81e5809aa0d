// The form widget: modal runs ended by works and by the window frame, the close protocol,
// the Return and Escape reports, the focus report, the translated title, stay-on-top, and
// the widget location value.
#include "kov_core/pi/schedule.h"
#include "kov_core/rmi/tdirectlocalslotcall.h"
#include "kov_core/sa/cdeserializebinary.h"
#include "kov_core/ucs/clilocale.h"
#include "kov_core/ucs/climessage.h"
#include "kov_core/ucs/cstring.h"
#include "kovqt4/src/q4assist/ckq4appwidget.h"
#include "kovqt4/src/q4assist/ckq4appwidgetlocation.h"
#include "mva2/kov_mva/view/cdvdataviewarglist.h"
#include "qttesthelpers.h"

#include <QCloseEvent>
#include <QFocusEvent>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QTest>
#include <QTimer>
#include <stdexcept>

namespace {

/// Records the form's close signals and answers close requests.
class cCloseRecorder : public krmi::cConnectable {
public:
    explicit cCloseRecorder(cKQ4AppWidget& w) {
        w.sigCloseRequested.connect(krmi::slotCall(*this, &cCloseRecorder::sltClosed), 1);
        w.sigCloseRequest.connect(krmi::slotCall(*this, &cCloseRecorder::sltAsked), 1);
        w.sigFocused.connect(krmi::slotCall(*this, &cCloseRecorder::sltFocused), 1);
    }
    piVoid sltClosed(unsigned int code) {
        codes.push_back(code);
        return {};
    }
    piVoid sltAsked(bool& allow) {
        ++asked;
        allow = allowClose;
        if (throwOnAsk)
            throw std::runtime_error("close slot failed");
        return {};
    }
    piVoid sltFocused(const kmva::cDVFormBase& form) {
        focused.push_back(&form);
        return {};
    }

    std::vector<unsigned int> codes;
    int asked = 0;
    bool allowClose = true;
    bool throwOnAsk = false;
    std::vector<const kmva::cDVFormBase*> focused;
};

/// A widget that counts the key presses that reach it.
class cKeySink : public QWidget {
public:
    void keyPressEvent(QKeyEvent* event) override {
        keys.push_back(event->key());
        QWidget::keyPressEvent(event);
    }
    std::vector<int> keys;
};

class cKQ4AppWidgetTest : public ::testing::Test {
protected:
    /// Runs widget modally with a watchdog that hides it after 10 s (code 99 then).
    unsigned int executeGuarded(cKQ4AppWidget& w, krmi::localSignal0<piVoid>* started) {
        QTimer watchdog;
        watchdog.setSingleShot(true);
        QObject::connect(&watchdog, &QTimer::timeout, [&] {
            timedOut = true;
            w.hide();
        });
        watchdog.start(10000);
        return w.execute(started);
    }

    kovqttest::cQtMainQueue queue;
    bool timedOut = false;
};

TEST_F(cKQ4AppWidgetTest, ExecuteReturnsTheCodeOfAWorkThatRequestsTheClose) {
    cKQ4AppWidget w;
    cCloseRecorder recorder(w);
    EXPECT_EQ(w.closeReturnValue(), 2U);
    kovtest::cCounter closer;
    closer.action = [&] { w.requestClose(5); };
    kovtest::cCounter started;
    started.action = [&] {
        EXPECT_TRUE(w.isVisible());
        EXPECT_EQ(w.closeReturnValue(), 0U);
        (void)kpi::schedule(closer.slot(), 10, "close the form");
    };
    krmi::localSignal0<piVoid> sigStarted;
    sigStarted.connect(started.slot(), 1);
    EXPECT_EQ(executeGuarded(w, &sigStarted), 5U);
    EXPECT_FALSE(timedOut);
    EXPECT_EQ(started.calls, 1U);
    EXPECT_FALSE(w.isVisible());
    EXPECT_TRUE(w.closed());
    EXPECT_TRUE(w.testAttribute(Qt::WA_ShowModal));
    // requestClose's signal only: the close event asks, but reports no second close.
    EXPECT_EQ(recorder.codes, (std::vector<unsigned int>{5}));
    EXPECT_EQ(recorder.asked, 1);
    // A later close from the window frame is a close of its own.
    w.show();
    w.close();
    EXPECT_EQ(recorder.codes, (std::vector<unsigned int>{5, 5}));
    EXPECT_EQ(recorder.asked, 2);
}

TEST_F(cKQ4AppWidgetTest, ExecuteStartedFromAWorkReturnsTheCode) {
    cKQ4AppWidget w;
    unsigned int result = 0;
    kovtest::cCounter closer;
    closer.action = [&] { w.requestClose(5); };
    kovtest::cCounter runner;
    runner.action = [&] {
        (void)kpi::schedule(closer.slot(), 20, "close the form");
        result = executeGuarded(w, nullptr);
        QCoreApplication::quit();
    };
    (void)kpi::schedule(runner.slot(), 0, "run the form");
    // The deadline goes with the test: a later test's event loop must not meet it.
    QObject deadlineScope;
    QTimer::singleShot(15000, &deadlineScope, [] { QCoreApplication::exit(1); });
    EXPECT_EQ(QCoreApplication::exec(), 0);
    EXPECT_EQ(result, 5U);
    EXPECT_FALSE(timedOut);
    EXPECT_FALSE(w.isVisible());
}

TEST_F(cKQ4AppWidgetTest, ClosingTheWindowReturnsZero) {
    cKQ4AppWidget w;
    cCloseRecorder recorder(w);
    QTimer::singleShot(10, &w, [&] { w.close(); }); // as the window frame does
    EXPECT_EQ(executeGuarded(w, nullptr), 0U);
    EXPECT_FALSE(timedOut);
    EXPECT_FALSE(w.closed());
    EXPECT_EQ(recorder.codes, std::vector<unsigned int>{0});
}

TEST_F(cKQ4AppWidgetTest, CloseNotAllowedKeepsTheWindowButRecordsTheCode) {
    cKQ4AppWidget w;
    cCloseRecorder recorder(w);
    w.setCloseAllowed(false);
    w.show();
    w.requestClose(1);
    EXPECT_TRUE(w.isVisible());
    EXPECT_TRUE(w.closed());
    EXPECT_EQ(w.closeReturnValue(), 1U);
    EXPECT_EQ(recorder.codes, std::vector<unsigned int>{1});
    EXPECT_EQ(recorder.asked, 0);
}

TEST_F(cKQ4AppWidgetTest, RefusingOrFailingCloseRequestSlotKeepsTheWindowOpen) {
    cKQ4AppWidget w;
    cCloseRecorder recorder(w);
    w.show();
    recorder.allowClose = false;
    EXPECT_FALSE(w.close());
    EXPECT_TRUE(w.isVisible());
    EXPECT_TRUE(recorder.codes.empty());

    kovqttest::cRecordingHandler handler;
    recorder.allowClose = true;
    recorder.throwOnAsk = true;
    EXPECT_FALSE(w.close());
    EXPECT_TRUE(w.isVisible());
    EXPECT_EQ(handler.where, std::vector<std::string>{"cKQ4AppWidget::closeEvent"});

    recorder.throwOnAsk = false;
    EXPECT_TRUE(w.close());
    EXPECT_FALSE(w.isVisible());
    EXPECT_EQ(recorder.codes, std::vector<unsigned int>{2}) << "the return value before execute";
}

TEST_F(cKQ4AppWidgetTest, ReturnAndEscapeAreReportedAndPassOn) {
    cKeySink parent;
    auto* w = new cKQ4AppWidget(&parent);
    kovtest::cCounter returns;
    kovtest::cCounter escapes;
    w->sigReturnPressed.connect(returns.slot(), 1);
    w->sigEscapePressed.connect(escapes.slot(), 1);
    const struct {
        Qt::Key key;
        Qt::KeyboardModifiers modifiers;
        unsigned int returns;
        unsigned int escapes;
    } cases[] = {
        {Qt::Key_Return, Qt::NoModifier, 1, 0},    {Qt::Key_Escape, Qt::NoModifier, 1, 1},
        {Qt::Key_Enter, Qt::KeypadModifier, 1, 1}, // the keypad's Enter reports nothing
        {Qt::Key_A, Qt::NoModifier, 1, 1},         {Qt::Key_Return, Qt::NoModifier, 2, 1},
    };
    int n = 0;
    for (const auto& c : cases) {
        SCOPED_TRACE(n);
        QTest::keyClick(w, c.key, c.modifiers);
        ++n;
        EXPECT_EQ(returns.calls, c.returns);
        EXPECT_EQ(escapes.calls, c.escapes);
        ASSERT_EQ(parent.keys.size(), static_cast<std::size_t>(n)) << "the default handling runs";
        EXPECT_EQ(parent.keys.back(), c.key);
    }
}

TEST_F(cKQ4AppWidgetTest, AnEscapeThatStaysLeavesTheWindowAroundAnEmbeddedFormOpen) {
    // A deployed dialog is a form inside the window the view manager made for it. A reject
    // button lets the window close on the same Escape; a cancel trigger keeps it.
    for (const bool stays : {false, true}) {
        SCOPED_TRACE(stays);
        cKQ4AppWidget window;
        auto* form = new cKQ4AppWidget(&window);
        kovtest::cCounter escapes;
        form->sigEscapePressed.connect(escapes.slot(), 1);
        form->setEscapeStays(stays);
        window.show();
        QTest::keyClick(form, Qt::Key_Escape);
        EXPECT_EQ(escapes.calls, 1u);
        EXPECT_EQ(window.closed(), !stays);
    }
}

TEST_F(cKQ4AppWidgetTest, FocusIsReportedOncePerFocusPeriod) {
    cKQ4AppWidget w;
    cCloseRecorder recorder(w);
    QFocusEvent in(QEvent::FocusIn, Qt::OtherFocusReason);
    QFocusEvent out(QEvent::FocusOut, Qt::OtherFocusReason);
    QCoreApplication::sendEvent(&w, &in);
    QCoreApplication::sendEvent(&w, &in);
    ASSERT_EQ(recorder.focused.size(), 1U);
    EXPECT_EQ(recorder.focused[0], static_cast<const kmva::cDVFormBase*>(&w));
    QCoreApplication::sendEvent(&w, &out);
    QCoreApplication::sendEvent(&w, &in);
    EXPECT_EQ(recorder.focused.size(), 2U);

    // Without focus handling nothing is reported and the flag stays: still reported.
    w.setFocusHandling(false);
    QCoreApplication::sendEvent(&w, &out);
    w.setFocusHandling(true);
    QCoreApplication::sendEvent(&w, &in);
    EXPECT_EQ(recorder.focused.size(), 2U);
}

TEST_F(cKQ4AppWidgetTest, TitleIsTranslatedAndFollowsTheLocale) {
    kucs::cLILocale app;
    app.translator().addTranslation("Settings", "Einstellungen");
    cKQ4AppWidget w;
    w.liLocale().link(&app);
    w.setTitle(kucs::cLIMessage() << "$KTR$Settings");
    EXPECT_EQ(w.windowTitle(), QString("Einstellungen"));

    app.translator().clear();
    kucs::cString reglages("R");
    reglages.append(0xE9U);
    reglages.appendC("glages");
    app.translator().addTranslation("Settings", reglages);
    app.sigLocaleChanged();
    EXPECT_EQ(w.windowTitle(), QString::fromUtf8("R\xC3\xA9glages"));
    w.liLocale().link(nullptr);
}

TEST_F(cKQ4AppWidgetTest, StayOnTopShowsOnlyAVisibleWidgetAgain) {
    cKQ4AppWidget w;
    w.setStayOnTop(true);
    EXPECT_FALSE(w.isVisible());
    EXPECT_TRUE(w.windowFlags() & Qt::WindowStaysOnTopHint);
    w.showForm();
    EXPECT_TRUE(w.isVisible());
    w.setStayOnTop(false);
    EXPECT_TRUE(w.isVisible());
    EXPECT_FALSE(w.windowFlags() & Qt::WindowStaysOnTopHint);
}

TEST_F(cKQ4AppWidgetTest, DelegatedDeployIsPassedOnAndDestructionIsReported) {
    auto inner = std::make_unique<cKQ4AppWidget>();
    cKQ4AppWidget outer;
    inner->sigDeployForm.connect(krmi::slotCall(outer, &cKQ4AppWidget::sltDelegatedFormDeploy), 1);
    struct cDeployer : krmi::cConnectable {
        piVoid slt(ksa::cAbstractDeserializer&, kstd::tSharedObject<kmva::cDVFormBase>& result,
                   const kstd::cAsciiString& place, kucs::cLILocale&, kmva::cDVDataViewArgList&,
                   const kio::cSearchPaths*, bool show) {
            places.push_back(std::string(place.c_str()) + (show ? "+" : "-"));
            result = kstd::tSharedObject<kmva::cDVFormBase>(*form); // not owned
            return {};
        }
        std::vector<std::string> places;
        kmva::cDVFormBase* form = nullptr;
    } deployer;
    cKQ4AppWidget deployed;
    deployer.form = &deployed;
    outer.sigDeployForm.connect(krmi::slotCall(deployer, &cDeployer::slt), 1);
    ksa::cDeserializeBinary reader;
    kucs::cLILocale locale;
    kmva::cDVDataViewArgList args;
    kstd::tSharedObject<kmva::cDVFormBase> result;
    inner->sigDeployForm(reader, result, "dock", locale, args, nullptr, true);
    EXPECT_EQ(deployer.places, std::vector<std::string>{"dock+"});
    EXPECT_EQ(result.get(), &deployed);

    struct cDestroyWatch : krmi::cConnectable {
        piVoid slt(const kmva::cDVFormBase& form) {
            seen.push_back(dynamic_cast<const QWidget*>(&form) != nullptr);
            return {};
        }
        std::vector<bool> seen;
    } destroyWatch;
    inner->sigFormDestroyed.connect(krmi::slotCall(destroyWatch, &cDestroyWatch::slt), 1);
    inner.reset();
    // One report, while the widget is whole; the form base's destructor adds none.
    EXPECT_EQ(destroyWatch.seen, std::vector<bool>{true});
}

TEST(cKQ4AppWidgetLocationTest, EqualOnlyWhenServiceAndParameterAreEqual) {
    const cKQ4AppWidgetLocation a("dock", "left");
    const cKQ4AppWidgetLocation copy = a;
    EXPECT_TRUE(a == copy);
    EXPECT_EQ(copy.service(), kstd::cAsciiString("dock"));
    EXPECT_EQ(copy.serviceParam(), kstd::cAsciiString("left"));
    EXPECT_FALSE(a == cKQ4AppWidgetLocation("dock", "right"));
    EXPECT_FALSE(a == cKQ4AppWidgetLocation("mdi", "left"));
}

} // namespace
