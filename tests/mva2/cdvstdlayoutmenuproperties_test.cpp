// The layout, menu and insert view property sets: lists, stored forms, reading, the older
// single margin, model types and embedded forms.
#include "../kov_core/debugcapture.h"
#include "../kov_core/exceptiontext.h"
#include "../kov_core/io/fstesthelpers.h"
#include "kov_core/sa/cabstractdeserializer.h"
#include "kov_core/sa/ccontext.h"
#include "kov_core/std/cruntimeexception.h"
#include "mva2/kov_mva/view/cdvforminfo.h"
#include "mva2/kov_mva/view/std/cdvstddialoginsertproperties.h"
#include "mva2/kov_mva/view/std/cdvstdhboxviewproperties.h"
#include "mva2/kov_mva/view/std/cdvstdmenuinsertproperties.h"
#include "mva2/kov_mva/view/std/cdvstdmenuitemviewproperties.h"
#include "mva2/kov_mva/view/std/cdvstdmenuviewproperties.h"
#include "mva2/kov_mva/view/std/cdvstdsplitviewproperties.h"
#include "mva2/kov_mva/view/std/cdvstdvboxviewproperties.h"
#include "mva2/kov_mva/view/std/cdvstdviewpageproperties.h"
#include "viewpropertytesthelpers.h"

#include <functional>
#include <gtest/gtest.h>
#include <memory>
#include <string>

namespace {

using namespace kmva;
using tSet = std::unique_ptr<cDVAbstractStdDMViewProperties>;
using tWriter = std::function<void(ksa::cAbstractSerializer&)>;
using MI = cDVStdMenuItemViewProperties;

const char* const cMargins = "Spacing,MarginLeft,MarginRight,MarginTop,MarginBottom";

struct tSetCase {
    const char* typeName;
    std::function<tSet()> make;
    const char* list;
    const char* fresh;
    tWriter bad;           // content that makes load fail
    const char* errorText; // null: the reader's error passes on unchanged
};

void wrongKind(ksa::cAbstractSerializer& s, const char* label) {
    s.newLabel(label).store(kucs::cString("wrong kind"));
}

const tSetCase cSets[] = {
    {"HBox", [] { return tSet(new cDVStdHBoxViewProperties); }, cMargins, "",
     [](ksa::cAbstractSerializer& s) { wrongKind(s, "MarginTop"); }, nullptr},
    {"VBox", [] { return tSet(new cDVStdVBoxViewProperties); }, cMargins, "",
     [](ksa::cAbstractSerializer& s) { wrongKind(s, "Margin"); }, nullptr},
    {"Splitter", [] { return tSet(new cDVStdSplitViewProperties); }, "SplitValue,Orientation", "",
     [](ksa::cAbstractSerializer& s) { wrongKind(s, "SplitValue"); }, nullptr},
    {"ViewPage", [] { return tSet(new cDVStdViewPageProperties); }, "Label,hLayout,vLayout", "",
     [](ksa::cAbstractSerializer& s) { s.newLabel("Label").store(true); },
     "Unable to load view data of \"view page\"!"},
    {"Menu", [] { return tSet(new cDVStdMenuViewProperties); }, "Label,Enabled,Pixmap", "",
     [](ksa::cAbstractSerializer& s) { wrongKind(s, "Enabled"); },
     "Unable to load view data of \"menu\"!"},
    // A menu item always writes its model type, and cannot be read without it.
    {"MenuButton", [] { return tSet(new MI); },
     "Model,Label,ShortCut,NormalPixmap,CheckedPixmap,StringPrm,DecimalPrm",
     "ModelType=s:\"std-void\"", [](ksa::cAbstractSerializer&) {},
     "Unable to load view data of \"button\"!"},
    {"DialogInsert", [] { return tSet(new cDVStdDialogInsertProperties); }, "Embedded,Referenced",
     "DialogInsert=DialogInsert{ }", [](ksa::cAbstractSerializer&) {},
     "Unable to load view data of \"dialog insert\"!"},
    {"MenuInsert", [] { return tSet(new cDVStdMenuInsertProperties); }, "Embedded,Referenced",
     "MenuInsert=MenuInsert{ }",
     [](ksa::cAbstractSerializer& s) {
         s.newLabel("MenuInsert");
         ksa::cContext c(s.newContext("MenuInsert"));
         wrongKind(s, "Embedded");
         c.release();
     },
     "Unable to load view data of \"menu insert\"!"},
};

/// Writes a form file: a "FormInfo" header of a dialog named name, then one element.
void writeForm(const std::string& file, const char* name) {
    ksa::cSerializeBinary s;
    s.setPreferNoLabels(false);
    s.newLabel("FormInfo");
    {
        ksa::cContext info(s.newContext("FormInfo"));
        s.newLabel("Type").store(kstd::cAsciiString("Dialog"));
        s.newLabel("Name").store(kstd::cAsciiString(name));
        info.release();
    }
    s.newLabel("ViewElement");
    ksa::cContext element(s.newContext("ViewElement"));
    s.newLabel("Element");
    ksa::cContext box(s.newContext("VBox"));
    s.newLabel("Spacing").store(std::int64_t{4});
    box.release();
    element.release();
    s.storeToFile(kucs::cString(file.c_str()));
}

class cDVStdLayoutMenuPropertiesTest : public kovtest::cXmlStandInFixture {};

} // namespace

TEST_F(cDVStdLayoutMenuPropertiesTest, EachKindListsStoresAndReadsBack) {
    kovtest::cDebugCapture quiet; // the menu insert reports what it read
    for (const tSetCase& c : cSets) {
        SCOPED_TRACE(c.typeName);
        tSet set = c.make();
        EXPECT_EQ(set->typeName(), c.typeName);
        set->addProperties();
        set->addProperties();
        EXPECT_EQ(kovtest::listed(*set), c.list);
        EXPECT_EQ(kovtest::trace(*set), c.fresh);

        if (auto* embedded = set->tryFindProperty("Embedded"))
            embedded->setBinding(cDMDataModelDescriptor("prm", "x")); // keep the file unread
        else
            kovtest::changeAll(*set);
        const kovtest::tBytes stored =
            kovtest::labelled([&](ksa::cAbstractSerializer& s) { set->store(s); });
        tSet read = c.make();
        read->addProperties();
        auto d = kovtest::reader(stored);
        read->load(*d);
        EXPECT_EQ(kovtest::trace(*read), kovtest::trace(*set));
    }
}

TEST(cDVStdLayoutMenuSetTest, ReadErrorsAreWrappedByKind) {
    kovtest::cDebugCapture quiet;
    for (const tSetCase& c : cSets) {
        SCOPED_TRACE(c.typeName);
        tSet set = c.make();
        auto d = kovtest::reader(kovtest::labelled(c.bad));
        try {
            set->load(*d);
            ADD_FAILURE() << "no error";
        } catch (const kstd::cAbstractException& e) {
            if (c.errorText) {
                EXPECT_EQ(kovtest::exceptionText(e), c.errorText);
                EXPECT_NE(e.history(), nullptr);
            } else {
                EXPECT_EQ(kovtest::exceptionText(e).find("Unable to load view data"),
                          std::string::npos);
            }
        }
    }
}

TEST(cDVStdLayoutMenuSetTest, DialogInsertWrapsInnerErrorsTwice) {
    auto d = kovtest::reader(kovtest::labelled([](ksa::cAbstractSerializer& s) {
        s.newLabel("DialogInsert");
        ksa::cContext c(s.newContext("DialogInsert"));
        wrongKind(s, "Embedded");
        c.release();
    }));
    cDVStdDialogInsertProperties insert;
    try {
        insert.load(*d);
        ADD_FAILURE() << "no error";
    } catch (const kstd::cRuntimeException& e) {
        ASSERT_NE(e.history(), nullptr);
        EXPECT_EQ(kovtest::exceptionText(e), "Unable to load view data of \"dialog insert\"!");
        EXPECT_EQ(kovtest::exceptionText(*e.history()),
                  "Unable to load view data of \"dialog insert\"!");
    }
}

TEST(cDVStdLayoutMenuSetTest, OlderSingleMarginOverridesTheFourMargins) {
    struct tCase {
        const char* name;
        tWriter content;
        const char* stored;
    };
    const tCase cases[] = {
        {"margin 4, left 7",
         [](ksa::cAbstractSerializer& s) {
             s.newLabel("Margin").store(std::int64_t{4});
             s.newLabel("MarginLeft").store(std::int64_t{7});
         },
         "MarginLeft=i64:4 MarginRight=i64:4 MarginTop=i64:4 MarginBottom=i64:4"},
        {"margin 0, left 7",
         [](ksa::cAbstractSerializer& s) {
             s.newLabel("Margin").store(std::int64_t{0});
             s.newLabel("MarginLeft").store(std::int64_t{7});
         },
         "MarginLeft=i64:7"},
        {"no margin",
         [](ksa::cAbstractSerializer& s) {
             s.newLabel("Spacing").store(std::int64_t{2});
             s.newLabel("MarginTop").store(std::int64_t{3});
         },
         "Spacing=i64:2 MarginTop=i64:3"},
    };
    for (const tCase& c : cases) {
        SCOPED_TRACE(c.name);
        cDVStdHBoxViewProperties box;
        box.addProperties();
        auto d = kovtest::reader(kovtest::labelled(c.content));
        box.load(*d);
        EXPECT_EQ(kovtest::trace(box), c.stored);
    }
}

TEST(cDVStdLayoutMenuSetTest, SplitterStoresSplitValueAwayFromFifty) {
    cDVStdSplitViewProperties split;
    split.addProperties();
    EXPECT_EQ(split.mOrientation.predefinedValues().size(), 2u);
    EXPECT_GT(split.mOrientation.minimum(), split.mOrientation.maximum());
    split.mSplitValue = 30;
    EXPECT_EQ(kovtest::trace(split), "SplitValue=i64:30");
    split.mSplitValue = 50;
    EXPECT_EQ(kovtest::trace(split), "");
}

TEST(cDVStdLayoutMenuSetTest, MenuItemModelTypeTexts) {
    struct tCase {
        const char* text;
        MI::ModelType type;
        bool warns;
    };
    const tCase cases[] = {
        {"std-void", MI::Void, false},       {"std-launch", MI::Launch, false},
        {"std-bool", MI::Bool, false},       {"std-string", MI::String, false},
        {"std-decimal", MI::Decimal, false}, {"std-Bool", MI::Void, false},
        {"loadFile", MI::Void, true},
    };
    for (const tCase& c : cases) {
        SCOPED_TRACE(c.text);
        MI item;
        item.setModelType(MI::Decimal);
        auto d = kovtest::reader(kovtest::labelled([&](ksa::cAbstractSerializer& s) {
            s.newLabel("ModelType").store(kstd::cAsciiString(c.text));
        }));
        kovtest::cDebugCapture capture;
        item.load(*d);
        EXPECT_EQ(item.modelType(), c.type);
        EXPECT_EQ(capture.contains("WARNING:\n"), c.warns);
        EXPECT_EQ(capture.contains(std::string(c.text) + " is a deprecated use of MenuItem\n"),
                  c.warns);
        if (c.type != MI::Void || c.text == std::string("std-void")) {
            item.addProperties();
            EXPECT_EQ(kovtest::trace(item), std::string("ModelType=s:\"") + c.text + "\"");
        }
    }
    MI outside;
    outside.setModelType(static_cast<MI::ModelType>(5));
    EXPECT_EQ(kovtest::trace(outside), "");
}

TEST_F(cDVStdLayoutMenuPropertiesTest, EmbeddedInsertCopiesTheReferencedForm) {
    kovtest::cTempFolder temp;
    writeForm(temp.at("setup.dlg"), "Setup");
    cDVStdDialogInsertProperties insert;
    insert.addProperties();
    insert.mReferenced = temp.path("setup.dlg");
    EXPECT_EQ(kovtest::trace(insert),
              "DialogInsert=DialogInsert{ Referenced=u:\"" + temp.at("setup.dlg") + "\" }");

    insert.mEmbedded = true;
    EXPECT_EQ(kovtest::trace(insert),
              "DialogInsert=DialogInsert{ Embedded=b:1 Referenced=u:\"" + temp.at("setup.dlg") +
                  "\" EmbeddedDialog={ FormInfo=FormInfo{ Type=s:\"Dialog\" Name=s:\"Setup\" }"
                  " ViewElement=ViewElement{ Element=VBox{ Spacing=i64:4 } } } }");

    // The embedded copy reads like the form file itself.
    auto d =
        kovtest::reader(kovtest::labelled([&](ksa::cAbstractSerializer& s) { insert.store(s); }));
    d->findLabel("DialogInsert");
    ksa::cContext outer(d->getContext("DialogInsert"));
    d->findLabel("EmbeddedDialog");
    ksa::cContext embedded(d->getContext(nullptr));
    const cDVFormInfo info(*d);
    EXPECT_EQ(info.type(), cDVFormInfo::Dialog);
    EXPECT_EQ(std::string(info.name().c_str()), "Setup");
}

TEST_F(cDVStdLayoutMenuPropertiesTest, EmbeddedInsertOfAMissingFileFails) {
    kovtest::cTempFolder temp;
    cDVStdMenuInsertProperties insert;
    insert.addProperties();
    insert.mEmbedded = true;
    insert.mReferenced = temp.path("missing.mnu");
    kovtest::cTraceSerializer s;
    EXPECT_THROW(insert.store(s), kstd::cRuntimeException);
    EXPECT_EQ(s.text().rfind("MenuInsert=MenuInsert{ Embedded=b:1 Referenced=", 0), 0u);
}

TEST(cDVStdLayoutMenuSetTest, MenuInsertReportsWhatItReferences) {
    cDVStdMenuInsertProperties insert;
    auto d = kovtest::reader(kovtest::labelled([](ksa::cAbstractSerializer& s) {
        s.newLabel("MenuInsert");
        ksa::cContext c(s.newContext("MenuInsert"));
        s.newLabel("Referenced").store(kucs::cString("menus/file.mnu"));
        c.release();
    }));
    kovtest::cDebugCapture capture;
    insert.load(*d);
    EXPECT_TRUE(capture.contains("menus/file.mnu\n")) << capture.text();
    EXPECT_EQ(insert.mReferenced.value(), kucs::cString("menus/file.mnu"));

    // Without its label the insert reads nothing and keeps what it held.
    cDVStdMenuInsertProperties kept;
    kept.mEmbedded = true;
    auto empty = kovtest::reader(kovtest::tBytes());
    kept.load(*empty);
    EXPECT_TRUE(kept.mEmbedded.value());
    EXPECT_TRUE(kept.mReferenced.value().empty());

    // The dialog insert reads its two properties from the current context directly.
    cDVStdDialogInsertProperties dialog;
    auto flat = kovtest::reader(
        kovtest::labelled([](ksa::cAbstractSerializer& s) { s.newLabel("Embedded").store(true); }));
    dialog.loadWithoutEnterContext(*flat);
    EXPECT_TRUE(dialog.mEmbedded.value());
}
