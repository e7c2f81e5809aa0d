// The application-script component: scripts side by side, cancel, cleanup, what the scripts
// may use, errors reported to the application and the work-queue graph.
#include "../kov_core/debugcapture.h"
#include "../kov_core/manualmainqueue.h"
#include "../mod_serialnumberprovider/serialtestapp.h"
#include "mod_appscript/ccomponent.h"

#include "kov_core/rmi/tdirectlocalslotcall.h"
#include "kov_core/sa/creferenceframe.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using tStringNode = kmva::tGenericNode<kucs::cString, kmva::cIndexModelProperties>;
using tCommandNode = kmva::tGenericNode<piVoid, kmva::cBasicModelProperties>;
const kcs::cComponentAddr cAny(0, 0);

/// Records the messages of the application's exception signal.
class cErrors : public krmi::cConnectable {
public:
    explicit cErrors(cAbstractKovApp& app) {
        app.sigException.connect(krmi::slotCall(*this, &cErrors::slt), 1);
    }
    std::vector<std::string> texts;
    std::vector<std::string> causes;

private:
    piVoid slt(const kstd::cAbstractException& e) {
        kstd::cAsciiString text;
        e.liMessage()->untranslated(text);
        texts.push_back(text.c_str());
        for (const kstd::cAbstractException* c = e.history(); c; c = c->history()) {
            kstd::cAsciiString cause;
            if (c->liMessage())
                c->liMessage()->untranslated(cause);
            causes.push_back(cause.c_str());
        }
        return {};
    }
};

class cAppScriptTest : public ::testing::Test {
protected:
    cAppScriptTest() : errors(app) {
        ksa::cReferenceFrame frame;
        component = std::make_unique<kapp::cComponent>(app.componentMgr(), frame);
    }
    void execute(const char* text) {
        tStringNode(component->model().findNode("Execute", cAny)) = kucs::cString(text);
    }
    [[nodiscard]] bool cancelEnabled() {
        return component->model().findNode("Cancel", cAny).basicProperties().isEnabled();
    }
    static void process(unsigned int passes = 200) {
        for (unsigned int i = 0; i < passes; ++i)
            kovtest::cManualMainQueue::process();
    }

    kovtest::cManualMainQueue queue;
    serialtest::cSerialTestApp app;
    cErrors errors;
    std::unique_ptr<kapp::cComponent> component;
};

TEST_F(cAppScriptTest, ScriptsRunSideBySideUntilCancelled) {
    EXPECT_FALSE(cancelEnabled());
    execute("int i = 0; while (true) { i++; }");
    execute("int j = 0; while (true) { j++; }");
    process(50);
    EXPECT_EQ(component->scriptCount(), 2u);
    EXPECT_TRUE(cancelEnabled());
    tCommandNode(component->model().findNode("Cancel", cAny)).submit();
    EXPECT_EQ(component->scriptCount(), 0u);
    EXPECT_FALSE(cancelEnabled());
}

TEST_F(cAppScriptTest, AScriptCancellingItselfIsDeletedLater) {
    // Deleting the scripts inside the write would free the one still running it.
    app.globalKMVArgList().setParameter("AppScript", cAny, "AppScript");
    execute("int j = 0; while (true) { j++; }");
    execute("Model a(\"AppScript\"); a.Cancel.submit(); int after = 1; while (true) { after++; }");
    process(50);
    EXPECT_EQ(component->scriptCount(), 0u);
    EXPECT_FALSE(cancelEnabled());
    EXPECT_TRUE(errors.texts.empty()) << (errors.causes.empty() ? "" : errors.causes[0]);
    execute("int k = 1;");
    process();
    EXPECT_EQ(component->scriptCount(), 0u);
    EXPECT_TRUE(errors.texts.empty());
}

TEST_F(cAppScriptTest, FinishedScriptsAreCleanedUp) {
    execute("message m = KTR(\"$KTR$x\"); cZUVudeView t;");
    process();
    EXPECT_EQ(component->scriptCount(), 0u);
    EXPECT_FALSE(cancelEnabled());
    EXPECT_TRUE(errors.texts.empty()) << (errors.causes.empty() ? "" : errors.causes[0]);
}

TEST_F(cAppScriptTest, ScriptsLackTheHostsFunctions) {
    for (const char* text : {"print(1);", "typeName(1);", "ftpPut(1);", "telnetCmd(1);",
                             "cVMMPhysModel b;"}) {
        SCOPED_TRACE(text);
        errors.texts.clear();
        execute(text);
        process();
        ASSERT_EQ(errors.texts.size(), 1u);
        EXPECT_EQ(errors.texts[0], "Unable to execute application script!");
        EXPECT_EQ(component->scriptCount(), 0u);
    }
}

TEST_F(cAppScriptTest, DebugInfoWritesTheQueueGraph) {
    kovtest::cDebugCapture capture;
    tCommandNode(component->model().findNode("ShowDebugInfo", cAny)).submit();
    EXPECT_NE(capture.text().find("digraph"), std::string::npos) << capture.text();
    EXPECT_NE(capture.text().find("dot -T xlib      <return>,  paste contents above and press "
                                  "Ctrl+D"),
              std::string::npos);
}

/// An application without data-view management.
class cNoViewsApp : public serialtest::cSerialTestApp {
public:
    [[nodiscard]] bool supportsDataViewManagement() const override { return false; }
};

TEST(cAppScriptStartTest, NeedsViewManagement) {
    kovtest::cManualMainQueue queue;
    cNoViewsApp app;
    ksa::cReferenceFrame frame;
    EXPECT_THROW(kapp::cComponent(app.componentMgr(), frame), kstd::cAbstractException);
}

} // namespace
