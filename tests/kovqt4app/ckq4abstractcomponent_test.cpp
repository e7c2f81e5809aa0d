// The Qt component base: the application out of the creation frame, translations with the
// application locale, and languageChanged after every change of that locale.
#include "apptesthelpers.h"
#include "kov_core/sa/creferenceframe.h"
#include "kov_core/std/cbugexception.h"
#include "kov_core/std/ctypemissmatchexception.h"
#include "kov_core/ucs/clilocale.h"
#include "kov_core/ucs/climessage.h"
#include "kovqt4/src/q4assist/ckq4abstractcomponent.h"
#include "kovqt4/src/q4assist/q4kmv/ckq4exchange.h"

namespace {

using namespace kq4apptest;

/// Appends its name to a shared list at every languageChanged.
class cRecordingComponent : public cKQ4AbstractComponent {
public:
    cRecordingComponent(kcs::cModuleMgr& mgr, ksa::cReferenceFrame& frame, std::string name,
                        std::vector<std::string>& calls)
        : cKQ4AbstractComponent(mgr, frame), mName(std::move(name)), mCalls(calls) {}
    void languageChanged() override { mCalls.push_back(mName); }

private:
    std::string mName;
    std::vector<std::string>& mCalls;
};

using cKQ4AbstractComponentTest = cAppTest;

/// A frame as the application builds it for a Qt component.
struct cExchangeFrame {
    explicit cExchangeFrame(cKQ4Exchange given) : exchange(given) {
        frame.addRef(pointer, false, true);
    }
    cKQ4Exchange exchange;
    cKQ4Exchange* pointer = &exchange;
    ksa::cReferenceFrame frame;
};

TEST_F(cKQ4AbstractComponentTest, TakesTheApplicationOutOfTheFrame) {
    cExchangeFrame made{cKQ4Exchange(*app)};
    unsigned int parameter = 7;
    made.frame.addRef(parameter, false, true);
    std::vector<std::string> calls;
    const cRecordingComponent component(app->componentMgr(), made.frame, "c", calls);
    EXPECT_EQ(&component.app(), app.get());
    // The subclass reads on behind the exchange.
    EXPECT_EQ(made.frame.nextAs<unsigned int>(), 7U);
}

TEST_F(cKQ4AbstractComponentTest, RefusesAFrameWithoutApplication) {
    std::vector<std::string> calls;
    {
        unsigned int other = 1;
        ksa::cReferenceFrame frame;
        frame.addRef(other, false, true);
        try {
            const cRecordingComponent component(app->componentMgr(), frame, "c", calls);
            ADD_FAILURE() << "no exception";
        } catch (const kstd::cTypeMissmatchException& e) {
            EXPECT_NE(kovtest::exceptionText(e).find("\"cKQ4Exchange-v0.1\""), std::string::npos)
                << kovtest::exceptionText(e);
        }
    }
    cExchangeFrame empty{cKQ4Exchange()};
    try {
        const cRecordingComponent component(app->componentMgr(), empty.frame, "c", calls);
        ADD_FAILURE() << "no exception";
    } catch (const kstd::cBugException& e) {
        EXPECT_NE(kovtest::exceptionText(e).find("(mpApp != 0)"), std::string::npos)
            << kovtest::exceptionText(e);
    }
}

TEST_F(cKQ4AbstractComponentTest, LanguageChangedRunsOncePerLiveComponentInCreationOrder) {
    std::vector<std::string> calls;
    cExchangeFrame first{cKQ4Exchange(*app)};
    cExchangeFrame second{cKQ4Exchange(*app)};
    cExchangeFrame third{cKQ4Exchange(*app)};
    auto a = std::make_unique<cRecordingComponent>(app->componentMgr(), first.frame, "a", calls);
    const cRecordingComponent b(app->componentMgr(), second.frame, "b", calls);
    const cRecordingComponent c(app->componentMgr(), third.frame, "c", calls);
    app->liLocale().sigLocaleChanged();
    EXPECT_EQ(calls, (std::vector<std::string>{"a", "b", "c"}));
    a.reset();
    calls.clear();
    app->liLocale().sigLocaleChanged();
    EXPECT_EQ(calls, (std::vector<std::string>{"b", "c"}));
}

TEST_F(cKQ4AbstractComponentTest, QtrOfAKeyEqualsQtrOfItsMessage) {
    app->liLocale().translator().addTranslation("greeting", kucs::cString("Hallo"));
    cExchangeFrame made{cKQ4Exchange(*app)};
    std::vector<std::string> calls;
    const cRecordingComponent component(app->componentMgr(), made.frame, "c", calls);
    struct cCase {
        const char* key;
        const char* text;
    };
    const cCase cases[] = {
        {"$KTR$greeting", "Hallo"},
        // A key the locale does not know shows as it is.
        {"$KTR$unknown key", "unknown key"},
        {"$KNTR$greeting", "greeting"},
    };
    for (const cCase& c : cases) {
        SCOPED_TRACE(c.key);
        kucs::cLIMessage message;
        message << c.key;
        EXPECT_EQ(component.qtr(kstd::cAsciiString(c.key)), component.qtr(message));
        EXPECT_EQ(component.qtr(message).toStdString(), c.text);
        EXPECT_EQ(app->qtr(message), component.qtr(message));
    }
}

} // namespace
