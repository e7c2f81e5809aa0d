// The standard widget view properties on a Qt widget: constants and bound nodes for
// visibility, focus, tool tip and font, and the layout hints.
#include "../mva2/mvatestapp.h"
#include "kov_core/ucs/clilocale.h"
#include "kov_core/ucs/cstring.h"
#include "kovqt4/src/q4assist/q4kmv/qkmvgeneric/ckq4basicwidgetproperties.h"
#include "kovqt4/src/q4assist/qstr.h"
#include "mva2/kov_mva/model/cdmdatamodel.h"
#include "mva2/kov_mva/model/tgenericnode.h"
#include "mva2/kov_mva/view/cdvdataviewarglist.h"
#include "mva2/kov_mva/view/cdvlayoutparameter.h"
#include "mva2/kov_mva/view/std/cdvstdlabelviewproperties.h"
#include "mva2/kov_mva/view/tdvnodeview.h"
#include "qttesthelpers.h"

#include <QFont>
#include <QTest>
#include <QWidget>
#include <memory>

namespace {

using namespace kmva;
using tBoolNode = tGenericNode<bool, cBasicModelProperties>;
using tIntNode = tGenericNode<std::int64_t, cRangeModelProperties>;
using tStringNode = tGenericNode<kucs::cString, cIndexModelProperties>;

/// A window with the element widget inside, the model "Dev" reached through the form
/// argument "Dev", and the form's locale; the main queue runs in Qt's loop.
class cKQ4BasicWidgetPropertiesTest : public ::testing::Test {
protected:
    cKQ4BasicWidgetPropertiesTest() {
        args.setParameter("Dev", dev);
        window.resize(200, 100);
    }

    std::unique_ptr<cKQ4BasicWidgetProperties> make() {
        return std::make_unique<cKQ4BasicWidgetProperties>(*element, env.viewMgr(), args, locale,
                                                           properties, nullptr);
    }
    /// Runs the queue until the delayed submits of the node have run (at most 5 s).
    bool submitsRun(const char* name) {
        const std::string work = std::string("Delayed node submit ") + name;
        return QTest::qWaitFor([&] { return kovtest::cManualMainQueue::find(work) == nullptr; },
                               5000);
    }

    kovqttest::cQtMainQueue queue;
    kovtest::cMVAEnvironment env;
    cDMDataModel app{env.mgr, "App", cDMDataModel::RegisterAtRoot};
    cDMDataModel dev{"Dev", app, nullptr};
    cDVDataViewArgList args;
    kucs::cLILocale locale;
    cDVStdLabelViewProperties properties; // the widget properties of a label element
    QWidget window;
    QWidget* element = new QWidget(&window);
};

TEST_F(cKQ4BasicWidgetPropertiesTest, ConstantVisibleFalseHidesAtConstruction) {
    window.show();
    properties.mVisible.setValue(false);
    const auto props = make();
    EXPECT_FALSE(element->isVisible());
    EXPECT_TRUE(element->isHidden());
}

TEST_F(cKQ4BasicWidgetPropertiesTest, BoundVisibleFollowsItsNodeOnChangesOnly) {
    window.show();
    tBoolNode visible("Visible", false);
    dev.addNode(visible);
    properties.mVisible.setBinding(cDMDataModelDescriptor("Dev", "Visible"));
    const auto props = make();
    EXPECT_TRUE(element->isHidden());

    visible = true;
    EXPECT_TRUE(element->isVisible());
    // Applied once: a second report of true leaves a widget hidden meanwhile alone.
    element->hide();
    visible = true;
    EXPECT_TRUE(element->isHidden());
    visible = false;
    EXPECT_TRUE(element->isHidden());
    visible = true;
    EXPECT_TRUE(element->isVisible());
}

TEST_F(cKQ4BasicWidgetPropertiesTest, BoundFocusedFocusesOnChangesAndTakesTheFocusBack) {
    auto* other = new QWidget(&window);
    other->setFocusPolicy(Qt::StrongFocus);
    element->setFocusPolicy(Qt::StrongFocus);
    other->setFocus();
    tBoolNode focused("Focused", true);
    dev.addNode(focused);
    properties.mFocused.setBinding(cDMDataModelDescriptor("Dev", "Focused"));
    const auto props = make();
    EXPECT_EQ(window.focusWidget(), other) << "construction does not focus";

    focused = false;
    EXPECT_EQ(window.focusWidget(), other);
    focused = true;
    EXPECT_EQ(window.focusWidget(), element);

    // The element's focus-out goes into the node, later, without a report of its own.
    other->setFocus();
    props->notifyFocused(false);
    EXPECT_FALSE(focused.value()) << "written at once";
    ASSERT_TRUE(submitsRun("Focused"));
    EXPECT_EQ(window.focusWidget(), other);
}

TEST_F(cKQ4BasicWidgetPropertiesTest, ConstantFocusedTrueFocusesAtConstruction) {
    element->setFocusPolicy(Qt::StrongFocus);
    properties.mFocused.setValue(true);
    const auto props = make();
    EXPECT_EQ(window.focusWidget(), element);
}

// An ASCII tool tip is a key, translated again when the language changes; one with other
// characters is no key and shows as it is.
TEST_F(cKQ4BasicWidgetPropertiesTest, ToolTipKeyIsTranslatedAgainOnLanguageChange) {
    properties.mToolTip.setValue(kucs::cString("Greeting"));
    locale.translator().addTranslation("Greeting", "Hello");
    const auto props = make();
    EXPECT_EQ(element->toolTip(), QString("Hello"));

    locale.translator().clear();
    locale.translator().addTranslation("Greeting", "Hallo");
    locale.sigLocaleChanged();
    EXPECT_EQ(element->toolTip(), QString("Hallo"));
}

TEST_F(cKQ4BasicWidgetPropertiesTest, AToolTipWithOtherCharactersShowsWhole) {
    properties.mToolTip.setValue(qstr(QString::fromUtf8("Gr\u00fc\u00dfe \u20ac")));
    locale.translator().addTranslation("Gr??e ?", "Hello");
    const auto props = make();
    EXPECT_EQ(element->toolTip(), QString::fromUtf8("Gr\u00fc\u00dfe \u20ac"));
}

TEST_F(cKQ4BasicWidgetPropertiesTest, BoundToolTipWithNonAsciiCharacter) {
    kucs::cString text("Tip ");
    text.append(0x20ACU);
    tStringNode tip("Tip", text);
    dev.addNode(tip);
    properties.mToolTip.setBinding(cDMDataModelDescriptor("Dev", "Tip"));
    const auto props = make();
    EXPECT_EQ(element->toolTip(), QString::fromUtf8("Tip \u20ac"));
    tip = kucs::cString("Other");
    EXPECT_EQ(element->toolTip(), QString("Other"));
}

TEST_F(cKQ4BasicWidgetPropertiesTest, FontFromHintAndPixelSize) {
    element->setFont(QFont("DejaVu Sans", 30));
    {
        const auto props = make();
        EXPECT_EQ(element->font(), QFont()) << "FontSize 0 and no FontHint: the default font";
    }
    properties.mFontSize.setValue(12);
    {
        const auto props = make();
        EXPECT_EQ(element->font().pixelSize(), 12);
        EXPECT_TRUE(element->font().styleStrategy() & QFont::PreferAntialias);
    }
    properties.mFontSize.setValue(0);
    properties.mFontHint = kucs::cString("DejaVu Sans,12,-1,5,50,0,0,0,0,0");
    {
        const auto props = make();
        EXPECT_EQ(element->font().family(), QString("DejaVu Sans"));
        EXPECT_EQ(element->font().pointSize(), 12);
        EXPECT_EQ(element->font().weight(), QFont::Normal);
    }
    properties.mFontHint = kucs::cString("not a font,x,y");
    {
        const auto props = make();
        EXPECT_EQ(element->font(), QFont()) << "an unreadable description gives the default font";
    }
}

TEST_F(cKQ4BasicWidgetPropertiesTest, BoundFontSizeFollowsItsNode) {
    tIntNode size("Size", 20);
    dev.addNode(size);
    properties.mFontSize.setBinding(cDMDataModelDescriptor("Dev", "Size"));
    const auto props = make();
    EXPECT_EQ(element->font().pixelSize(), 20);
    size = 14;
    EXPECT_EQ(element->font().pixelSize(), 14);
}

TEST_F(cKQ4BasicWidgetPropertiesTest, ReportOfAForeignViewChangesNothing) {
    window.show();
    tBoolNode foreign("Foreign", true);
    dev.addNode(foreign);
    const auto props = make();
    element->hide();
    element->setToolTip("kept");
    struct cWatch : cDVAbstractViewPropertyWatch {
        void notifyViewPropertiesChanged(const cDVAbstractModelElementView*) override {}
    } watch;
    const tDVNodeView<tBoolNode> view(watch, cDMDataModelDescriptor("Dev", "Foreign"), args,
                                      env.viewMgr(), false);
    static_cast<cDVAbstractViewPropertyWatch&>(*props).notifyViewPropertiesChanged(&view);
    EXPECT_TRUE(element->isHidden());
    EXPECT_EQ(element->toolTip(), QString("kept"));
}

TEST(cKQ4BasicWidgetPropertiesLayoutTest, LayoutHintsSetPolicyStretchAndLimits) {
    const struct {
        const char* name;
        cDVLayoutParameter::LayoutMode mode;
        QSizePolicy::Policy policy;
    } modes[] = {
        {"Default keeps", cDVLayoutParameter::Default, QSizePolicy::Ignored},
        {"Minimum", cDVLayoutParameter::Minimum, QSizePolicy::Minimum},
        {"MinimumExpanding", cDVLayoutParameter::MinimumExpanding, QSizePolicy::MinimumExpanding},
        {"Preferred", cDVLayoutParameter::Preferred, QSizePolicy::Preferred},
        {"Fixed", cDVLayoutParameter::Fixed, QSizePolicy::Fixed},
    };
    for (const auto& m : modes) {
        SCOPED_TRACE(m.name);
        QWidget w;
        QSizePolicy before(QSizePolicy::Ignored, QSizePolicy::Ignored, QSizePolicy::PushButton);
        w.setSizePolicy(before);
        cDVLayoutParameter h;
        h.setMode(m.mode);
        h.setMultiply(0x103); // the stretch keeps the low 8 bits
        h.setMinimum(50);
        cDVLayoutParameter v;
        v.setMaximum(70);
        v.setMultiply(2);
        cKQ4BasicWidgetProperties::applyLayoutHints(w, h, v);
        EXPECT_EQ(w.sizePolicy().horizontalPolicy(), m.policy);
        EXPECT_EQ(w.sizePolicy().verticalPolicy(), QSizePolicy::Ignored);
        EXPECT_EQ(w.sizePolicy().horizontalStretch(), 3);
        EXPECT_EQ(w.sizePolicy().verticalStretch(), 2);
        EXPECT_EQ(w.sizePolicy().controlType(), QSizePolicy::DefaultType);
        EXPECT_EQ(w.minimumWidth(), 50);
        EXPECT_EQ(w.maximumHeight(), 70);
        EXPECT_EQ(w.maximumWidth(), QWIDGETSIZE_MAX);
        EXPECT_EQ(w.minimumHeight(), 0);
    }
}

} // namespace
