// View item properties: stored forms, reading back, defaults and the typed down-casts.
#include "kov_core/sa/cabstractdeserializer.h"
#include "kov_core/sa/ccontext.h"
#include "kov_core/std/cabstractexception.h"
#include "mva2/kov_mva/view/cdviasciistringproperty.h"
#include "mva2/kov_mva/view/cdviboolproperty.h"
#include "mva2/kov_mva/view/cdvifontproperty.h"
#include "mva2/kov_mva/view/cdviintproperty.h"
#include "mva2/kov_mva/view/cdvilayoutproperty.h"
#include "mva2/kov_mva/view/cdvimodelproperty.h"
#include "mva2/kov_mva/view/cdvipixmapproperty.h"
#include "mva2/kov_mva/view/cdvipixmapsproperty.h"
#include "mva2/kov_mva/view/cdviucstringproperty.h"
#include "mva2/kov_mva/view/cdvivoidproperty.h"
#include "viewpropertytesthelpers.h"

#include <gtest/gtest.h>
#include <memory>
#include <string>
#include <vector>

namespace {

using namespace kmva;

const cDMDataModelDescriptor cBound("prm", "Unit.Size");
const char* const cBoundText = "={ ModelParam=s:\"prm\" Element=s:\"Unit.Size\" }";

kovtest::tBytes bytes(const char* text) {
    kovtest::tBytes b;
    b.append(text, static_cast<unsigned int>(std::string(text).size()));
    return b;
}

cDVLayoutParameter fixed() {
    cDVLayoutParameter p;
    p.setMode(cDVLayoutParameter::Fixed);
    return p;
}

} // namespace

TEST(cDVIPropertyTest, StoresChangedValuesAndBindingsUnderTheirLabels) {
    struct tCase {
        const char* name;
        std::shared_ptr<cDVIAbstractProperty> property;
        bool isDefault;
        std::string stored;
    };
    auto ascii = std::make_shared<cDVIAsciiStringProperty>(1, "Label", "View", nullptr, "", "");
    *ascii = kstd::cAsciiString("Hi");
    // Bound with the value at its default: only the binding is written.
    auto boundAscii =
        std::make_shared<cDVIAsciiStringProperty>(1, "Label", "View", nullptr, "", "x");
    boundAscii->setBinding(cBound);
    auto uc =
        std::make_shared<cDVIUCStringProperty>(1, "File", "View", nullptr, "", kucs::cString("a"));
    *uc = kucs::cString("b");
    auto font = std::make_shared<cDVIFontProperty>(1, "FontHint", "View", nullptr, "", "Arial");
    // The older 10-field font text is kept as it is.
    *font = kucs::cString("Arial,10,-1,5,50,0,0,0,0,0");
    auto number = std::make_shared<cDVIIntProperty>(1, "FontSize", "View", nullptr, "", 0);
    *number = -3;
    auto boundBool = std::make_shared<cDVIBoolProperty>(1, "Flat", "View", nullptr, "", false);
    boundBool->setBinding(cBound);
    auto flag = std::make_shared<cDVIBoolProperty>(1, "Visible", "View", nullptr, "", true);
    *flag = false;
    auto pixmap =
        std::make_shared<cDVIPixmapProperty>(1, "Pixmap", "View", nullptr, "", kovtest::tBytes());
    *pixmap = bytes("abc");
    auto layout = std::make_shared<cDVILayoutProperty>(cDVILayoutProperty::Vertical, 0x401,
                                                       "vLayout", "Layout", nullptr, "");
    *layout = fixed();
    // A layout writes itself whenever store is called, also at the standard parameter.
    auto hLayout = std::make_shared<cDVILayoutProperty>(cDVILayoutProperty::Horizontal, 0x401,
                                                        "Width", "Layout", nullptr, "");
    auto model = std::make_shared<cDVIModelProperty>(3, "Model", "Model", nullptr, "");
    *model = cBound;
    // An element without a model parameter is not the default, yet it is not bound.
    auto elementOnly = std::make_shared<cDVIModelProperty>(3, "Model", "Model", nullptr, "");
    *elementOnly = cDMDataModelDescriptor("", "Size");
    auto trigger = std::make_shared<cDVIVoidProperty>(1, "Trigger", "View", nullptr, "");
    trigger->setBinding(cBound);

    const tCase cases[] = {
        {"ascii", ascii, false, "Label=s:\"Hi\""},
        {"bound ascii", boundAscii, false, std::string("LabelModel") + cBoundText},
        {"unicode", uc, false, "File=u:\"b\""},
        {"font", font, false, "FontHint=u:\"Arial,10,-1,5,50,0,0,0,0,0\""},
        {"int", number, false, "FontSize=i64:-3"},
        {"bound bool", boundBool, false, std::string("FlatModel") + cBoundText},
        {"bool", flag, false, "Visible=b:0"},
        {"pixmap", pixmap, false, "Pixmap={ Pixmap= Grow=u32:5 Data=blk:3 }"},
        {"vertical layout", layout, false, "vLayout={ Mode=u32:4 }"},
        {"horizontal layout", hLayout, true, "hLayout={ }"},
        {"model", model, false, std::string("Model") + cBoundText},
        {"element only", elementOnly, false, ""},
        {"void", trigger, false, std::string("TriggerModel") + cBoundText},
    };
    for (const tCase& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(c.property->isDefault(), c.isDefault);
        EXPECT_EQ(kovtest::trace(*c.property), c.stored);
    }
}

TEST(cDVIPropertyTest, ReadsBackWhatItStored) {
    cDVIAsciiStringProperty ascii(1, "Label", "View", nullptr, "", "");
    ascii = kstd::cAsciiString("Hi");
    ascii.setBinding(cBound);
    cDVIIntProperty number(1, "Size", "View", nullptr, "", 4);
    number = 1LL << 40;
    cDVIPixmapProperty pixmap(1, "Pixmap", "View", nullptr, "", kovtest::tBytes());
    pixmap = bytes("\x89PNG");
    cDVILayoutProperty layout(cDVILayoutProperty::Horizontal, 0x401, "hLayout", "Layout", nullptr,
                              "");
    cDVLayoutParameter preferred;
    preferred.setMode(cDVLayoutParameter::Preferred);
    preferred.setMaximum(30);
    layout = preferred;
    cDVIModelProperty model(3, "Model", "Model", nullptr, "");
    model = cBound;
    cDVIUCStringProperty file(1, "File", "View", nullptr, "", kucs::cString());
    file = kucs::cString(u"m\u00fcller.dlg");

    const kovtest::tBytes stored = kovtest::labelled([&](ksa::cAbstractSerializer& s) {
        for (const cDVIAbstractProperty* p : std::vector<const cDVIAbstractProperty*>{
                 &ascii, &number, &pixmap, &layout, &model, &file})
            p->store(s);
    });
    cDVIAsciiStringProperty ascii2(1, "Label", "View", nullptr, "", "");
    cDVIIntProperty number2(1, "Size", "View", nullptr, "", 4);
    cDVIPixmapProperty pixmap2(1, "Pixmap", "View", nullptr, "", kovtest::tBytes());
    cDVILayoutProperty layout2(cDVILayoutProperty::Horizontal, 0x401, "hLayout", "Layout", nullptr,
                               "");
    cDVIModelProperty model2(3, "Model", "Model", nullptr, "");
    cDVIUCStringProperty file2(1, "File", "View", nullptr, "", kucs::cString());
    auto d = kovtest::reader(stored);
    EXPECT_TRUE(ascii2.tryLoad(*d));
    EXPECT_TRUE(number2.tryLoad(*d));
    EXPECT_TRUE(pixmap2.tryLoad(*d));
    EXPECT_TRUE(layout2.tryLoad(*d));
    EXPECT_TRUE(model2.tryLoad(*d));
    EXPECT_TRUE(file2.tryLoad(*d));
    EXPECT_EQ(ascii2.value(), ascii.value());
    EXPECT_EQ(ascii2.binding(), cBound);
    EXPECT_EQ(number2.value(), 1LL << 40);
    EXPECT_TRUE(pixmap2.value() == pixmap.value());
    EXPECT_EQ(std::string(layout2.value().toString().c_str()), "Preferred, Max: 30, 1");
    EXPECT_EQ(model2.value(), cBound);
    EXPECT_EQ(file2.value(), file.value());
}

TEST(cDVIPropertyTest, MissingLabelsGiveDefaultsExceptForLayouts) {
    const kovtest::tBytes empty =
        kovtest::labelled([](ksa::cAbstractSerializer& s) { s.newLabel("Other").store(true); });
    auto d = kovtest::reader(empty);

    cDVIAsciiStringProperty ascii(1, "Label", "View", nullptr, "", "dflt");
    ascii = kstd::cAsciiString("changed");
    ascii.setBinding(cBound);
    EXPECT_TRUE(ascii.tryLoad(*d));
    EXPECT_EQ(std::string(ascii.value().c_str()), "dflt");
    EXPECT_FALSE(ascii.isBound());
    EXPECT_TRUE(ascii.isDefault());

    cDVIPixmapProperty pixmap(1, "Pixmap", "View", nullptr, "", kovtest::tBytes());
    pixmap = bytes("x");
    EXPECT_FALSE(pixmap.tryLoad(*d));
    EXPECT_FALSE(static_cast<bool>(pixmap));

    cDVILayoutProperty layout(cDVILayoutProperty::Horizontal, 0x401, "hLayout", "Layout", nullptr,
                              "");
    layout = fixed();
    EXPECT_TRUE(layout.tryLoad(*d));
    EXPECT_EQ(layout.value().mode(), cDVLayoutParameter::Fixed);

    cDVIModelProperty model(3, "Model", "Model", nullptr, "");
    model = cBound;
    EXPECT_FALSE(model.tryLoad(*d));
    EXPECT_TRUE(model.isDefault());

    cDVIVoidProperty trigger(1, "Trigger", "View", nullptr, "");
    trigger.setBinding(cBound);
    EXPECT_TRUE(trigger.tryLoad(*d));
    EXPECT_TRUE(trigger.isDefault());
}

TEST(cDVIPropertyTest, ValueOfAnotherKindFailsAndKeepsTheOldValue) {
    const kovtest::tBytes stored = kovtest::labelled(
        [](ksa::cAbstractSerializer& s) { s.newLabel("Size").store(kstd::cAsciiString("7")); });
    auto d = kovtest::reader(stored);
    cDVIIntProperty number(1, "Size", "View", nullptr, "", 0);
    number = 5;
    EXPECT_THROW(number.tryLoad(*d), kstd::cAbstractException);
    EXPECT_EQ(number.value(), 5);
}

TEST(cDVIPropertyTest, PixmapWithoutInnerLabelReadsNothing) {
    const kovtest::tBytes stored = kovtest::labelled([](ksa::cAbstractSerializer& s) {
        s.newLabel("Pixmap");
        ksa::cContext c(s.newContext(nullptr));
        s.newLabel("Other").store(true);
        c.release();
    });
    auto d = kovtest::reader(stored);
    cDVIPixmapProperty pixmap(1, "Pixmap", "View", nullptr, "", bytes("d"));
    EXPECT_FALSE(pixmap.tryLoad(*d));
    EXPECT_TRUE(pixmap.value() == bytes("d"));
}

TEST(cDVIPropertyTest, ConstructionSetsDefaultsLabelsAndDownCasts) {
    cDVIAsciiStringProperty ascii(1, "Label", "View", nullptr, "h", nullptr);
    cDVIUCStringProperty uc(1, "File", "View", nullptr, "h", kucs::cString());
    cDVIFontProperty font(1, "Font", "View", nullptr, "h", "Arial,12");
    cDVIIntProperty number(1, "Size", "View", nullptr, "h", 0);
    cDVIBoolProperty flag(1, "Flat", "View", "custom", "h", false);
    cDVIPixmapProperty pixmap(1, "Pixmap", "View", nullptr, "h", kovtest::tBytes());
    cDVILayoutProperty layout(cDVILayoutProperty::Vertical, 0x401, "vLayout", "Layout", nullptr,
                              "h");
    cDVIModelProperty model(3, "Model", "Model", nullptr, "h");
    cDVIVoidProperty trigger(1, "Trigger", "View", nullptr, "h");
    struct tCase {
        cDVIAbstractProperty* property;
        const char* allowed;
        const char* modelLabel;
        std::uint32_t flags;
        void* cast; // what the property's own down-cast answers
    };
    const tCase cases[] = {
        {&ascii, "string", "LabelModel", 1, ascii.isAsciiString()},
        {&uc, "string", "FileModel", 1, uc.isString()},
        {&font, "string", "FontModel", 1, font.isFont()},
        {&number, "decimal", "SizeModel", 1, number.isInt()},
        {&flag, "custom", "FlatModel", 1, flag.isBool()},
        {&pixmap, "byteArray", "PixmapModel", 1, pixmap.isPixmap()},
        {&layout, "", "vLayoutModel", 0x401, layout.isLayoutParameter()},
        {&model, "", "Model", 0x403, model.isModel()},
        {&trigger, "void", "TriggerModel", 1, trigger.isVoid()},
    };
    for (const tCase& c : cases) {
        SCOPED_TRACE(c.property->name().c_str());
        EXPECT_EQ(std::string(c.property->allowedTypes().c_str()), c.allowed);
        EXPECT_EQ(std::string(c.property->modelLabel().c_str()), c.modelLabel);
        EXPECT_EQ(c.property->flags(), c.flags);
        EXPECT_EQ(c.cast, static_cast<void*>(c.property));
        // Exactly one of the eight base down-casts answers (none for the void property).
        cDVIAbstractProperty& p = *c.property;
        const int answers = (p.isAsciiString() != nullptr) + (p.isBool() != nullptr) +
                            (p.isInt() != nullptr) + (p.isModel() != nullptr) +
                            (p.isPixmap() != nullptr) + (p.isString() != nullptr) +
                            (p.isLayoutParameter() != nullptr) + (p.isFont() != nullptr);
        EXPECT_EQ(answers, c.property == &trigger ? 0 : 1);
    }
    EXPECT_TRUE(font.value().empty());
    EXPECT_EQ(number.minimum(), 0);
    EXPECT_EQ(number.maximum(), 2147483647);
    EXPECT_TRUE(number.predefinedValues().empty());
}

TEST(cDVIPropertyTest, PixmapPairSelectsAndReadsBoth) {
    cDVIPixmapsProperty pair;
    pair.setPixmap(cDVIPixmapsProperty::Checked, bytes("on"));
    EXPECT_EQ(std::string(pair.pixmap(cDVIPixmapsProperty::Normal).name().c_str()), "NormalPixmap");
    // Any value but Normal selects the checked pixmap.
    EXPECT_TRUE(pair.pixmap(static_cast<cDVIPixmapsProperty::PixmapType>(9)).value() ==
                bytes("on"));
    const kovtest::tBytes stored = kovtest::labelled(
        [&](ksa::cAbstractSerializer& s) { pair.pixmap(cDVIPixmapsProperty::Checked).store(s); });
    cDVIPixmapsProperty read;
    read.setPixmap(cDVIPixmapsProperty::Normal, bytes("old"));
    auto d = kovtest::reader(stored);
    read.tryLoad(*d);
    EXPECT_FALSE(static_cast<bool>(read.pixmap(cDVIPixmapsProperty::Normal)));
    EXPECT_TRUE(read.pixmap(cDVIPixmapsProperty::Checked).value() == bytes("on"));
}
