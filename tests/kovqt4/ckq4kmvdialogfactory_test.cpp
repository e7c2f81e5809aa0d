// The dialog builder: the form widget and its header, nesting limits, where leaves and
// containers go, skipped elements, building into another form, and malformed forms.
#include "../kov_core/exceptiontext.h"
#include "formtesthelpers.h"
#include "kov_core/rmi/tdirectlocalslotcall.h"
#include "kov_core/std/cbugexception.h"
#include "kov_core/std/cruntimeexception.h"
#include "kovqt4/src/q4assist/ckq4appwidget.h"
#include "kovqt4/src/q4assist/q4kmv/ckq4kmvdialogfactory.h"

#include <QBoxLayout>
#include <QGroupBox>
#include <QLabel>

namespace {

using namespace kovformtest;

/// The registered factories and the tests' group box; builds binary forms.
class cKQ4KMVDialogFactoryTest : public ::testing::Test {
protected:
    cKQ4KMVDialogFactoryTest() { addTestFactories(env.mgr); }

    kstd::tAutoPtr<cKQ4AppWidget> build(const tBytes& bytes, cKQ4AppWidget* parentForm = nullptr) {
        ksa::cDeserializeBinary form = reader(bytes);
        cKQ4KMVDialogFactory builder(env.mgr, nullptr);
        return builder.createDialog(nullptr, env.args, form, parentForm);
    }
    kstd::tAutoPtr<cKQ4AppWidget> build(const std::vector<cElement>& top) {
        return build(formBytes("Dialog", "Test dialog", top));
    }
    /// The exception text of building top, or "" when it builds.
    std::string failure(const tBytes& bytes) {
        try {
            (void)build(bytes);
        } catch (const kstd::cAbstractException& e) {
            return kovtest::exceptionText(e);
        }
        return "";
    }

    cFormEnv env;
};

/// Records the places of the deploy requests it receives.
class cDeployProbe : public krmi::cConnectable {
public:
    piVoid sltDeploy(ksa::cAbstractDeserializer&, kstd::tSharedObject<kmva::cDVFormBase>&,
                     const kstd::cAsciiString& place, kucs::cLILocale&, kmva::cDVDataViewArgList&,
                     const kio::cSearchPaths*, bool) {
        places.emplace_back(place.c_str(), place.length());
        return {};
    }

    std::vector<std::string> places;
};

QLabel* label(QWidget& form, const char* text) {
    for (QLabel* l : form.findChildren<QLabel*>())
        if (l->text() == text)
            return l;
    return nullptr;
}

/// A VBox chain holding a test label, lists nested levels deep (the top list counts one).
cElement nested(int levels) {
    cElement e{"TestLabel", {}, "deepest", "", {}};
    for (int i = 1; i < levels; ++i)
        e = cElement{"VBox", {e}, "", "", {}};
    return e;
}

TEST_F(cKQ4KMVDialogFactoryTest, FormOfAnotherTypeGivesAnEmptyTitledWidget) {
    const kstd::tAutoPtr<cKQ4AppWidget> form =
        build(formBytes("Menu", "Not a dialog", {{"VBox", labels(2), "", "", {}}}));
    EXPECT_EQ(form->objectName(), QString("/"));
    EXPECT_TRUE(form->autoFillBackground());
    EXPECT_EQ(form->title().key(), kstd::cAsciiString("Not a dialog"));
    EXPECT_TRUE(form->findChildren<QWidget*>().isEmpty());
    EXPECT_EQ(form->layout(), nullptr);
}

TEST_F(cKQ4KMVDialogFactoryTest, FiftyNestedListsBuildAndFiftyOneFail) {
    const kstd::tAutoPtr<cKQ4AppWidget> form = build({nested(50)});
    EXPECT_NE(label(*form, "deepest"), nullptr);
    EXPECT_EQ(failure(formBytes("Dialog", "deep", {nested(51)})),
              "Dialog structure is too complex! To avoid an infinite recursion the maximum depth "
              "is limited to 50 hierarchy levels.");
}

TEST_F(cKQ4KMVDialogFactoryTest, LeafBeforeAnyLayoutFails) {
    try {
        (void)build(labels(1));
        ADD_FAILURE() << "no exception";
    } catch (const kstd::cBugException& e) {
        EXPECT_EQ(kovtest::exceptionText(e), "No parent layout!");
    }
}

TEST_F(cKQ4KMVDialogFactoryTest, LeavesInAGroupBoxAndAfterIt) {
    const std::vector<cElement> top = {
        {"VBox",
         {{"GroupBox", {{"VBox", labels(2), "", "inner", {}}}, "Group", "", {}},
          {"TestLabel", {}, "L3", "", {}}},
         "",
         "outer",
         {}}};
    const kstd::tAutoPtr<cKQ4AppWidget> form = build(top);
    auto* const outer = form->findChild<QBoxLayout*>("outer");
    auto* const inner = form->findChild<QBoxLayout*>("inner");
    auto* const group = form->findChild<QGroupBox*>();
    ASSERT_NE(outer, nullptr);
    ASSERT_NE(inner, nullptr);
    ASSERT_NE(group, nullptr);
    EXPECT_EQ(form->layout(), outer);
    EXPECT_EQ(group->layout(), inner);
    EXPECT_EQ(inner->indexOf(label(*form, "L1")), 0);
    EXPECT_EQ(inner->indexOf(label(*form, "L2")), 1);
    EXPECT_EQ(outer->indexOf(group), 0);
    EXPECT_EQ(outer->indexOf(label(*form, "L3")), 1);
    EXPECT_EQ(label(*form, "L1")->parentWidget(), group);
}

TEST_F(cKQ4KMVDialogFactoryTest, KindSevenIsSkippedWithItsChildren) {
    auto* const skipped = new cTestFactory("Future", 7, 1, {});
    env.mgr.addStaticPlugin(kstd::tAutoPtr<cKQ4KMVAbstractMVItemFactory>(skipped));
    const kstd::tAutoPtr<cKQ4AppWidget> form =
        build({{"VBox",
                {{"Future", labels(1), "", "", {}}, {"TestLabel", {}, "after", "", {}}},
                "",
                "",
                {}}});
    EXPECT_EQ(skipped->created, 0);
    EXPECT_EQ(label(*form, "L1"), nullptr);
    ASSERT_NE(label(*form, "after"), nullptr);
    EXPECT_EQ(form->layout()->indexOf(label(*form, "after")), 0);
}

TEST_F(cKQ4KMVDialogFactoryTest, DebugInfoNamesTheElements) {
    const kstd::tAutoPtr<cKQ4AppWidget> form =
        build({{"VBox", {{"TestLabel", {}, "text", "caption", {}}}, "", "column", {}}});
    EXPECT_EQ(form->layout()->objectName(), QString("column"));
    EXPECT_EQ(label(*form, "text")->objectName(), QString("caption"));
}

TEST_F(cKQ4KMVDialogFactoryTest, DialogBuiltIntoAFormStaysOpenAndDeploysThroughIt) {
    cKQ4AppWidget parentForm;
    cKQ4AppWidget* seenRoot = nullptr;
    env.mgr.addStaticPlugin(kstd::tAutoPtr<cKQ4KMVAbstractMVItemFactory>(
        new cTestFactory("RootProbe", 3, 1, [&](cKQ4KMVAbstractMVIData& data, auto&) {
            seenRoot = &data.dialogData().dialogRoot();
        })));
    const kstd::tAutoPtr<cKQ4AppWidget> form =
        build(formBytes("Dialog", "inner", {{"VBox", {{"RootProbe", {}, "", "", {}}}, "", "", {}}}),
              &parentForm);
    EXPECT_EQ(seenRoot, &parentForm);

    form->show();
    form->requestClose(3);
    EXPECT_TRUE(form->isVisible());
    EXPECT_EQ(form->closeReturnValue(), 3U);

    // A deploy request of the inner form reaches the enclosing form's signal.
    cDeployProbe probe;
    parentForm.sigDeployForm.connect(krmi::slotCall(probe, &cDeployProbe::sltDeploy), 1);
    const tBytes empty = formBytes("Dialog", "x", {});
    ksa::cDeserializeBinary nothing = reader(empty);
    kstd::tSharedObject<kmva::cDVFormBase> result;
    form->sigDeployForm(nothing, result, "dock", env.binding.locale, env.args, nullptr, true);
    EXPECT_EQ(probe.places, std::vector<std::string>{"dock"});
}

TEST_F(cKQ4KMVDialogFactoryTest, UnknownElementTypeIsNamed) {
    EXPECT_EQ(
        failure(formBytes("Dialog", "x", {{"VBox", {{"PushButton", {}, "", "", {}}}, "", "", {}}})),
        "User interface extension \"PushButton\" could not be found!");
}

/// A form whose writer is given after the header.
tBytes handWritten(const std::function<void(ksa::cAbstractSerializer&)>& body) {
    ksa::cSerializeBinary s;
    s.setPreferNoLabels(false);
    writeHeader(s, "Dialog", "x");
    body(s);
    tBytes out;
    s.swapData(out);
    return out;
}

TEST_F(cKQ4KMVDialogFactoryTest, MalformedFormsFailWithAnException) {
    struct {
        const char* name;
        tBytes bytes;
    } const cases[] = {
        {"no element list", formBytes("Dialog", "x", {})},
        {"entry without Element", handWritten([](ksa::cAbstractSerializer& s) {
             s.newLabel("ViewElement");
             ksa::cContext entry(s.newContext("ViewElement"));
             s.newLabel("Other").store(true);
             entry.release();
         })},
        {"value where an entry stands",
         handWritten([](ksa::cAbstractSerializer& s) { s.newLabel("ViewElement").store(true); })},
        {"value behind the children", handWritten([](ksa::cAbstractSerializer& s) {
             s.newLabel("ViewElement");
             ksa::cContext entry(s.newContext("ViewElement"));
             s.newLabel("Element");
             ksa::cContext box(s.newContext("VBox"));
             writeElement(s, {"TestLabel", {}, "L1", "", {}});
             s.newLabel("Spacing").store(std::int64_t(2));
             box.release();
             entry.release();
         })},
        {"property of the wrong kind",
         formBytes("Dialog", "x",
                   {{"VBox",
                     {},
                     "",
                     "",
                     [](ksa::cAbstractSerializer& s) { s.newLabel("Spacing").store(true); }}})},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_NE(failure(c.bytes), "");
    }
    // Every cut of a good form fails cleanly or builds.
    const tBytes good = formBytes("Dialog", "x", {{"VBox", labels(3), "", "", {}}});
    int built = 0;
    for (unsigned int n = 0; n <= good.length(); ++n) {
        tBytes cut;
        if (n != 0)
            cut.append(good.data(), n);
        if (failure(cut).empty())
            ++built;
    }
    EXPECT_GE(built, 1);
}

} // namespace
