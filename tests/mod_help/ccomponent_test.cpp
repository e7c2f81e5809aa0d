// The help component on the Qt application of each test: its model, the help viewer it
// starts (a recording script in the viewer's place writes down its arguments), the settings
// that choose viewer and help file, and a viewer that is missing or cannot start.
#include "../kov_core/debugcapture.h"
#include "../kov_core/exceptiontext.h"
#include "../kov_core/io/iotesthelpers.h"
#include "../kovqt4app/apptesthelpers.h"
#include "../support/testpaths.h"
#include "kov_core/sa/cdeserializebinary.h"
#include "kov_core/sa/creferenceframe.h"
#include "kov_core/sa/cserializebinary.h"
#include "kov_core/std/cruntimeexception.h"
#include "kov_core/ucs/clilocale.h"
#include "kovqt4/src/q4assist/q4kmv/ckq4exchange.h"
#include "kovqt4/src/q4assist/qstr.h"
#include "mod_help/ccomponent.h"

#include <QFile>
#include <QTest>
#include <gtest/gtest.h>
#include <memory>
#include <string>
#include <sys/stat.h>
#include <vector>

namespace {

using kguide::cComponent;
using tStrings = std::vector<std::string>;

/// UTF-8 text as a framework string.
kucs::cString utf8(const std::string& text) { return qstr(QString::fromStdString(text)); }

class cGuideTest : public kq4apptest::cAppTest {
protected:
    void SetUp() override {
        cAppTest::SetUp();
        exchange = cKQ4Exchange(*app);
        frame.addRef(exchangePointer, false, true);
        guide = std::make_unique<cComponent>(app->componentMgr(), frame);
        // The recording viewer: its argument count, then each argument on a line.
        kovtest::writeFile(dir.path("viewer"),
                           "#!/bin/sh\nprintf '%s\\n' \"$#\" \"$@\" > '" + dir.path("args.tmp") +
                               "'\nmv '" + dir.path("args.tmp") + "' '" + dir.path("args") + "'\n");
        ::chmod(dir.path("viewer").c_str(), 0755);
    }
    void TearDown() override {
        guide.reset();
        cAppTest::TearDown();
    }

    /// Gives the component the settings "HelpViewer" and "HelpFile" (those not empty).
    void settings(const kucs::cString& viewer, const kucs::cString& file) {
        ksa::cSerializeBinary s;
        s.setPreferNoLabels(false);
        if (!viewer.empty())
            s.newLabel("HelpViewer").store(viewer);
        if (!file.empty())
            s.newLabel("HelpFile").store(file);
        kstd::tArray<char> bytes;
        s.swapData(bytes);
        ksa::cDeserializeBinary d{ksa::cDeserializeBinary::tConstByteRef(bytes, 0)};
        d.setPreferNoLabels(false);
        guide->loadSettings(d);
    }

    /// Writes "ShowHelp" as a menu entry does and returns the lines the recording viewer
    /// wrote (empty when it did not run within 20 s).
    tStrings showHelp() {
        QFile::remove(QString::fromStdString(dir.path("args")));
        cComponent::tCommandNode view(guide->showHelp());
        view = piVoid();
        if (!QTest::qWaitFor(
                [&] { return QFile::exists(QString::fromStdString(dir.path("args"))); }, 20000))
            return {};
        std::vector<std::string> lines;
        std::string all = kovtest::readFile(dir.path("args"));
        for (std::size_t at = 0; at < all.size();) {
            const std::size_t end = all.find('\n', at);
            lines.push_back(all.substr(at, end - at));
            at = end == std::string::npos ? all.size() : end + 1;
        }
        return lines;
    }

    cKQ4Exchange exchange;
    cKQ4Exchange* exchangePointer = &exchange;
    ksa::cReferenceFrame frame;
    std::unique_ptr<cComponent> guide;
    kovtest::cTempDir dir;
};

TEST_F(cGuideTest, PublishesItsModelAndStaysLocal) {
    EXPECT_EQ(std::string(guide->info().name().c_str()), "lcGuide");
    EXPECT_EQ(std::string(guide->info().description().c_str()),
              "Component to show application help.");
    EXPECT_TRUE(guide->explicitLocal());
    EXPECT_EQ(app->kmvMgr().root().tryFindModel("Ctrl", guide->address()), &guide->model());
    tStrings names;
    for (const kmva::cAbstractNodeUI* node : guide->model().lstNodes())
        names.push_back(node->name().c_str());
    EXPECT_EQ(names, (tStrings{"ShowHelp", "ShowCurrentDocumentHelp", "ShowHelpByPath",
                               "showHowToViaScript"}));
}

TEST_F(cGuideTest, ShowHelpStartsTheViewerWithTheHelpFileAsItsOnlyArgument) {
    const std::string program = KOV_PROGRAM_DIR;
    struct cCase {
        const char* what;
        std::string setting; // "HelpFile", UTF-8; empty: the default
        std::string argument;
    };
    const cCase cases[] = {
        {"the default beside the program", "", program + "/help/index.html"},
        {"relative: below the program's folder", "docs/a b.html", program + "/docs/a b.html"},
        // Passed as it stands: no shell sees it.
        {"shell characters", dir.path("x'; touch \"$HOME/pwned\" $(id) `id`.html"),
         dir.path("x'; touch \"$HOME/pwned\" $(id) `id`.html")},
        {"outside ASCII",
         dir.path("Hilfe/Gr\xC3\xBC\xC3\x9F"
                  "e.html"),
         dir.path("Hilfe/Gr\xC3\xBC\xC3\x9F"
                  "e.html")},
    };
    for (const cCase& c : cases) {
        SCOPED_TRACE(c.what);
        settings(utf8(dir.path("viewer")), utf8(c.setting));
        EXPECT_EQ(showHelp(), (tStrings{"1", c.argument}));
    }
}

TEST_F(cGuideTest, TheDebugTraceShowsTheCommandInAscii) {
    settings(utf8(dir.path("viewer")), utf8(dir.path("Gr\xC3\xBC\xC3\x9F"
                                                     "e.html")));
    kovtest::cDebugCapture debug;
    ASSERT_EQ(showHelp().size(), 2u);
    EXPECT_TRUE(debug.contains("Show Help!")) << debug.text();
    EXPECT_TRUE(debug.contains("HHHHHHHHHH: " + dir.path("viewer") + " " + dir.path("Gr??e.html")))
        << debug.text();
}

TEST_F(cGuideTest, TheDefaultViewerIsTheOneBesideTheProgram) {
    EXPECT_EQ(std::string(guide->viewer().ascii('?').c_str()),
              std::string(KOV_PROGRAM_DIR) + "/kovhelpview");
    EXPECT_EQ(std::string(guide->helpFile().ascii('?').c_str()),
              std::string(KOV_PROGRAM_DIR) + "/help/index.html");
}

// The help opens in the language of the moment: the locale names the page of its language.
TEST_F(cGuideTest, TheLocaleChoosesThePageOfItsLanguage) {
    app->liLocale().translator().addTranslation("help/index.html",
                                                kucs::cString("help/de/index.html"));
    EXPECT_EQ(std::string(guide->helpFile().ascii('?').c_str()),
              std::string(KOV_PROGRAM_DIR) + "/help/de/index.html");
    settings(utf8(dir.path("viewer")), utf8("docs/a.html"));
    EXPECT_EQ(std::string(guide->helpFile().ascii('?').c_str()),
              std::string(KOV_PROGRAM_DIR) + "/docs/a.html");
    app->liLocale().translator().clear();
    settings(kucs::cString(), utf8("help/index.html"));
    EXPECT_EQ(std::string(guide->helpFile().ascii('?').c_str()),
              std::string(KOV_PROGRAM_DIR) + "/help/index.html");
}

TEST_F(cGuideTest, AViewerThatCannotRunFailsTheCommand) {
    kovtest::writeFile(dir.path("notexecutable"), "#!/bin/sh\n");
    struct cCase {
        std::string viewer;
        std::string message;
    };
    const cCase cases[] = {
        {"no-such-help-viewer", "Help viewer no-such-help-viewer not found!"},
        {dir.path("notexecutable"), "Unable to start help viewer " + dir.path("notexecutable") +
                                        " with " + KOV_PROGRAM_DIR + "/help/index.html!"},
    };
    for (const cCase& c : cases) {
        SCOPED_TRACE(c.viewer);
        settings(utf8(c.viewer), kucs::cString());
        cComponent::tCommandNode view(guide->showHelp());
        try {
            view = piVoid();
            ADD_FAILURE() << "no exception";
        } catch (const kstd::cAbstractException& e) {
            std::string chain;
            for (const kstd::cAbstractException* p = &e; p != nullptr; p = p->history())
                chain += kovtest::exceptionText(*p) + "|";
            EXPECT_NE(chain.find(c.message), std::string::npos) << chain;
        }
    }
}

TEST_F(cGuideTest, TheOtherCommandsOnlyWriteATrace) {
    kovtest::cDebugCapture debug;
    cComponent::tCommandNode current(guide->model().findNode("ShowCurrentDocumentHelp", {}));
    current = piVoid();
    cComponent::tPathNode path(guide->model().findNode("ShowHelpByPath", {}));
    path = kucs::cString("intro/start.html");
    EXPECT_TRUE(debug.contains("Show current document help!")) << debug.text();
    EXPECT_TRUE(debug.contains("Show Help by Path: intro/start.html")) << debug.text();
    EXPECT_FALSE(QFile::exists(QString::fromStdString(dir.path("args"))));
}

} // namespace
