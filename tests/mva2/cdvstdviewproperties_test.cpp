// The standard widget view property sets: lists, stored forms, reading, type names, error
// wrapping and copies.
#include "../kov_core/debugcapture.h"
#include "../kov_core/exceptiontext.h"
#include "kov_core/sa/cabstractdeserializer.h"
#include "kov_core/std/cbugexception.h"
#include "kov_core/std/cruntimeexception.h"
#include "mva2/kov_mva/shared/cmvaexceptions.h"
#include "mva2/kov_mva/view/std/cdvstdbuttonviewproperties.h"
#include "mva2/kov_mva/view/std/cdvstddockviewproperties.h"
#include "mva2/kov_mva/view/std/cdvstdframeboxproperties.h"
#include "mva2/kov_mva/view/std/cdvstdgroupboxproperties.h"
#include "mva2/kov_mva/view/std/cdvstdlabelviewproperties.h"
#include "mva2/kov_mva/view/std/cdvstdnumberviewproperties.h"
#include "mva2/kov_mva/view/std/cdvstdstringlistviewproperties.h"
#include "mva2/kov_mva/view/std/cdvstdstringviewproperties.h"
#include "mva2/kov_mva/view/std/cdvstdtextviewproperties.h"
#include "mva2/kov_mva/view/std/cdvstdviewcontainerproperties.h"
#include "viewpropertytesthelpers.h"

#include <functional>
#include <gtest/gtest.h>
#include <memory>
#include <string>

namespace {

using namespace kmva;
using tSet = std::unique_ptr<cDVAbstractStdDMViewProperties>;
using B = cDVStdButtonViewProperties;

const std::string cWidget = "Visible,ToolTip,Focused,FontHint,FontSize,hLayout,vLayout";
const std::string cButton = "Model,ModelType,Label,ShortCut,NormalPixmap,CheckedPixmap,";

struct tSetCase {
    const char* typeName;
    std::function<tSet()> make;
    std::string list;  // listed names, in store order
    std::string fresh; // what a fresh listed set stores
    const char* errorName;
};

const tSetCase cSets[] = {
    {"PushButton", [] { return tSet(new B(B::PushButton)); },
     cButton + "Flat,DefaultButton,AnimatedClick,StringPrm,DecimalPrm," + cWidget, "",
     "std-button"},
    {"ToggleButton", [] { return tSet(new B(B::ToggleButton)); }, cButton + cWidget, "",
     "std-button"},
    // Its Fixed layouts are not the standard layout parameter.
    {"ToolButton", [] { return tSet(new B(B::ToolButton)); },
     cButton + "Flat,DefaultButton,AnimatedClick,StringPrm,DecimalPrm," + cWidget,
     "hLayout={ Mode=u32:4 } vLayout={ Mode=u32:4 }", "std-button"},
    {"LaunchButton", [] { return tSet(new B(B::LaunchButton)); },
     cButton + "Flat,DefaultButton,AnimatedClick," + cWidget, "", "std-button"},
    {"RadioButton", [] { return tSet(new B(B::RadioButton)); },
     cButton + "AllowEnable,StringPrm,DecimalPrm," + cWidget, "", "std-button"},
    {"Linear Dock",
     [] { return tSet(new cDVStdDockViewProperties(cDVStdDockViewProperties::LinearDock)); },
     "DockName,ApplicationWide,DockOrientation," + cWidget, "", "Dock"},
    {"FrameBox", [] { return tSet(new cDVStdFrameBoxProperties); },
     "Style,Shadow,LineWidth,FrameColor," + cWidget, "", "group box"},
    {"GroupBox", [] { return tSet(new cDVStdGroupBoxProperties); }, "Model,Label," + cWidget, "",
     "group box"},
    {"Label", [] { return tSet(new cDVStdLabelViewProperties); },
     "Model,Label,Pixmap,Scalable,ScaleWidth,ScaleHeight,StringModelIsPixmapName,"
     "TranslateStringModel,WordWrap," +
         cWidget,
     "", "label"},
    {"SpinBox",
     [] { return tSet(new cDVStdNumberViewProperties(cDVStdNumberViewProperties::SpinBox)); },
     "Model,ContextMenu," + cWidget, "", "decimal / double / slider"},
    {"Slider",
     [] { return tSet(new cDVStdNumberViewProperties(cDVStdNumberViewProperties::Slider)); },
     "Model,ContextMenu,SliderOrientation," + cWidget, "", "decimal / double / slider"},
    {"ComboBox",
     [] {
         return tSet(
             new cDVStdStringListViewProperties(cDVStdStringListViewProperties::ToolComboBox));
     },
     "Model,TranslateItems,Index," + cWidget, "", "TranslateItems"},
    {"LineEdit",
     [] { return tSet(new cDVStdStringViewProperties(cDVStdStringViewProperties::LineEdit)); },
     "Model,SubmitImmediately,ContextMenu," + cWidget, "", "string view"},
    {"StringBrowser",
     [] { return tSet(new cDVStdStringViewProperties(cDVStdStringViewProperties::StringBrowser)); },
     "Model,ContextMenu,TranslateText," + cWidget, "", "string view"},
    {"TextBrowser", [] { return tSet(new cDVStdTextViewProperties); }, "Label," + cWidget, "",
     "TextBrowser"},
    {"TabBox",
     [] { return tSet(new cDVStdViewContainerProperties(cDVStdViewContainerProperties::TabBox)); },
     "DefaultPage," + cWidget, "", "view container"},
};

tSet listedSet(const tSetCase& c) {
    tSet set = c.make();
    set->addProperties();
    return set;
}

} // namespace

TEST(cDVStdViewPropertiesTest, EachKindListsStoresAndNamesItsProperties) {
    for (const tSetCase& c : cSets) {
        SCOPED_TRACE(c.typeName);
        tSet set = c.make();
        EXPECT_EQ(set->tryFindProperty("Visible"), nullptr);
        set->addProperties();
        EXPECT_EQ(std::string(set->typeName().c_str()), c.typeName);
        EXPECT_EQ(kovtest::listed(*set), c.list);
        EXPECT_EQ(kovtest::trace(*set), c.fresh);
        // A second call changes nothing: no property or predefined value twice.
        set->addProperties();
        EXPECT_EQ(kovtest::listed(*set), c.list);
        auto* fontSize = set->tryFindProperty("FontSize")->isInt();
        ASSERT_NE(fontSize, nullptr);
        EXPECT_EQ(fontSize->predefinedValues().size(), 1u);
    }
}

TEST(cDVStdViewPropertiesTest, EachKindReadsBackEveryListedProperty) {
    for (const tSetCase& c : cSets) {
        SCOPED_TRACE(c.typeName);
        tSet changed = listedSet(c);
        kovtest::changeAll(*changed);
        const kovtest::tBytes stored =
            kovtest::labelled([&](ksa::cAbstractSerializer& s) { changed->store(s); });
        tSet read = listedSet(c);
        auto d = kovtest::reader(stored);
        read->load(*d);
        EXPECT_EQ(kovtest::trace(*read), kovtest::trace(*changed));

        // Reading a context without labels brings everything but the layouts back to its
        // default.
        auto empty = kovtest::reader(kovtest::tBytes());
        read->load(*empty);
        for (cDVIAbstractProperty* p : read->properties()) {
            SCOPED_TRACE(p->name().c_str());
            EXPECT_EQ(p->isDefault(), p->isLayoutParameter() == nullptr);
        }
    }
}

TEST(cDVStdViewPropertiesTest, ReadErrorsNameTheKind) {
    const kovtest::tBytes wrongKind = kovtest::labelled(
        [](ksa::cAbstractSerializer& s) { s.newLabel("Visible").store(kucs::cString("yes")); });
    for (const tSetCase& c : cSets) {
        SCOPED_TRACE(c.typeName);
        tSet set = listedSet(c);
        auto d = kovtest::reader(wrongKind);
        try {
            set->load(*d);
            ADD_FAILURE() << "no error";
        } catch (const kstd::cRuntimeException& e) {
            EXPECT_EQ(kovtest::exceptionText(e),
                      std::string("Unable to load view data of \"") + c.errorName + "\"!");
            EXPECT_NE(e.history(), nullptr);
        }
    }
}

TEST(cDVStdViewPropertiesTest, TypeNamesFollowTheViewType) {
    using N = cDVStdNumberViewProperties;
    using SL = cDVStdStringListViewProperties;
    using S = cDVStdStringViewProperties;
    using V = cDVStdViewContainerProperties;
    struct tCase {
        kstd::cAsciiString name;
        const char* expected;
    };
    const tCase cases[] = {
        {B::saName(B::AcceptButton), "AcceptButton"},
        {B::saName(B::RejectButton), "RejectButton"},
        {B::saName(static_cast<B::ViewType>(7)), "unknown"},
        {B::saName(static_cast<B::ViewType>(-1)), "unknown"},
        {cDVStdDockViewProperties::staticTypeName(
             static_cast<cDVStdDockViewProperties::ViewType>(3)),
         "Dock"},
        {N::staticTypeName(N::DoubleSpinBox), "DoubleSpinBox"},
        {N::staticTypeName(static_cast<N::ViewType>(3)), "unknown"},
        {SL::staticTypeName(SL::ComboBox), "ComboBox"},
        {SL::staticTypeName(static_cast<SL::ViewType>(2)), "unknown"},
        {S::staticTypeName(static_cast<S::ViewType>(2)), "unknown"},
        {V::staticTypeName(V::ViewContainer), "ViewContainer"},
        {V::staticTypeName(static_cast<V::Type>(9)), "ViewContainer"},
    };
    for (const tCase& c : cases)
        EXPECT_EQ(std::string(c.name.c_str()), c.expected);
    EXPECT_TRUE(N::isCompatibleTypeString("std-decimal"));
    EXPECT_FALSE(N::isCompatibleTypeString("std-string"));
    EXPECT_TRUE(S::isCompatibleTypeString("std-string"));
    EXPECT_FALSE(cDVStdDockViewProperties::isCompatibleTypeString("Dock"));
    // The double spin box binds to double models.
    EXPECT_EQ(std::string(N(N::DoubleSpinBox).mModel.allowedTypes().c_str()), "double");
    EXPECT_EQ(std::string(N(N::Slider).mModel.allowedTypes().c_str()), "decimal");
}

TEST(cDVStdViewPropertiesTest, DockTypesWithoutNameRaiseABugException) {
    for (int type : {1, 2}) {
        SCOPED_TRACE(type);
        const cDVStdDockViewProperties dock(static_cast<cDVStdDockViewProperties::ViewType>(type));
        try {
            (void)dock.typeName();
            ADD_FAILURE() << "no error";
        } catch (const kstd::cBugException& e) {
            EXPECT_EQ(kovtest::exceptionText(e),
                      "Unknown dock name in DVStdDockViewProperties::staticTypeName");
        }
    }
}

TEST(cDVStdViewPropertiesTest, ButtonKindComesFromModelType) {
    struct tCase {
        const char* modelType;
        B::ViewType constructed;
        const char* typeName;
    };
    const tCase cases[] = {
        {"closeReject", B::PushButton, "RejectButton"},
        {"closeAccept", B::PushButton, "AcceptButton"},
        {"launchButton", B::ToolButton, "LaunchButton"},
        // Any other text keeps the constructed kind.
        {"", B::ToolButton, "ToolButton"},
        {"closeaccept", B::PushButton, "PushButton"},
    };
    for (const tCase& c : cases) {
        SCOPED_TRACE(c.modelType);
        B button(c.constructed);
        auto d = kovtest::reader(kovtest::labelled([&](ksa::cAbstractSerializer& s) {
            s.newLabel("ModelType").store(kstd::cAsciiString(c.modelType));
        }));
        button.load(*d);
        EXPECT_EQ(std::string(button.typeName().c_str()), c.typeName);
    }
}

TEST(cDVStdViewPropertiesTest, DeprecatedButtonKindsWarnAndStillLoad) {
    auto d = kovtest::reader(kovtest::labelled([](ksa::cAbstractSerializer& s) {
        s.newLabel("ModelType").store(kstd::cAsciiString("saveFile"));
        s.newLabel("Label").store(kstd::cAsciiString("Save"));
        cDVIModelProperty model(3, "Model", "Model", nullptr, "");
        model = cDMDataModelDescriptor("doc", "File.Save");
        model.store(s);
    }));
    B button(B::PushButton);
    kovtest::cDebugCapture capture;
    button.load(*d);
    EXPECT_TRUE(capture.contains("WARNING:\n")) << capture.text();
    EXPECT_TRUE(capture.contains("saveFile is a deprecated use of doc.File.Save\n"))
        << capture.text();
    EXPECT_EQ(std::string(button.mLabel.value().ascii('?').c_str()), "Save");
    EXPECT_EQ(button.viewType(), B::PushButton);
}

TEST(cDVStdViewPropertiesTest, StoresOnlyWhatDiffersFromTheKindsDefaults) {
    B push(B::PushButton);
    push.addProperties();
    push.mLabel = kucs::cString("OK");
    EXPECT_EQ(kovtest::trace(push), "Label=u:\"OK\"") << "a text is a Unicode string";

    B tool(B::ToolButton);
    tool.addProperties();
    cDVLayoutParameter standard;
    tool.mHLayout = standard;
    tool.mVLayout = standard;
    EXPECT_EQ(kovtest::trace(tool), "");
    tool.mFlat = false;
    EXPECT_EQ(kovtest::trace(tool), "Flat=b:0");

    // A bound label with an empty text stores only its binding.
    cDVStdLabelViewProperties label;
    label.addProperties();
    label.mLabel.setBinding(cDMDataModelDescriptor("prm", "Title"));
    EXPECT_EQ(kovtest::trace(label), "LabelModel={ ModelParam=s:\"prm\" Element=s:\"Title\" }");
}

TEST(cDVStdViewPropertiesTest, CopiesListTheirOwnMembers) {
    auto copy = std::make_unique<B>(B::ToggleButton);
    {
        B push(B::PushButton);
        push.addProperties();
        push.mFlat = true;
        B pushCopy(push);
        EXPECT_EQ(pushCopy.tryFindProperty("Flat"), &pushCopy.mFlat);
        EXPECT_EQ(kovtest::listed(pushCopy), kovtest::listed(push));
        *copy = push; // the list follows the new view type
        B unlisted(B::PushButton);
        const B unlistedCopy(unlisted);
        EXPECT_EQ(unlistedCopy.tryFindProperty("Flat"), nullptr);
    }
    // The source has gone: the copy stores from its own members.
    EXPECT_EQ(copy->tryFindProperty("Flat"), &copy->mFlat);
    EXPECT_EQ(kovtest::trace(*copy), "Flat=b:1");
    auto* fontSize = copy->tryFindProperty("FontSize")->isInt();
    EXPECT_EQ(fontSize->predefinedValues().size(), 1u);
}

TEST(cDVStdViewPropertiesTest, NewThrowFunctionsRaiseTheirMessages) {
    try {
        cMVAExceptions::throwUnsupportedUIVersion(3);
        ADD_FAILURE() << "no error";
    } catch (const kstd::cRuntimeException& e) {
        EXPECT_EQ(kovtest::exceptionText(e), "Unsupported UI version 3!");
    }
    EXPECT_THROW(cMVAExceptions::throwUnknownDockName(), kstd::cBugException);
}
