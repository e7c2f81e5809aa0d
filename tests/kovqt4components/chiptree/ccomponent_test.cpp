// The Qt device tree component: its model, the wait for the place "DeviceTreeParent", the
// nodes' handlers, the parameter frame, the stored sort order, the filters of the current
// programmer device and the rescan request when a source matches.
#include "../../kov_core/exceptiontext.h"
#include "../../kovqt4app/apptesthelpers.h"
#include "../componenttest.h"
#include "kov_core/kcs/cinterfacedep.h"
#include "kov_core/pi/cplatform.h"
#include "kov_core/sa/cdeserializebinary.h"
#include "kov_core/sa/creferenceframe.h"
#include "kov_core/sa/cserializebinary.h"
#include "kov_core/std/bytearrayserialization.h"
#include "kovqt4/src/q4assist/ckq4appwidget.h"
#include "kovqt4/src/q4assist/q4kmv/ckq4exchange.h"
#include "kovqt4/src/q4assist/qstr.h"
#include "kovqt4components/src/qmod_q4chiptree/ccomponent.h"
#include "kovqt4components/src/qmod_q4chiptree/cdevicetreewidget.h"
#include "treetestsource.h"

#include <QLayout>
#include <QTest>
#include <memory>
#include <string>
#include <vector>

namespace {

using chiptreetest::cTestSource;
using kq4chiptree::cComponent;
using kq4chiptree::cDeviceTreeWidget;
using tBytes = ksa::cSerializeBinary::tByteArray;

/// A component of the tests that publishes a source side.
class cSourceComponent : public kcs::cAbstractComponent {
public:
    cSourceComponent(kcs::cModuleMgr& mgr, ksa::cReferenceFrame& frame)
        : kcs::cAbstractComponent(mgr, frame) {
        moduleInfo().setName("TestSource");
        addInterface(source);
    }
    ~cSourceComponent() override { removeInterface(source); }
    cTestSource source;
};

/// A programmer device's model with the two filter texts.
struct cDeviceModel {
    explicit cDeviceModel(kcs::cModuleMgr& mgr)
        : model(mgr, "TestDevice", kmva::cDMDataModel::RegisterAtRoot) {
        model.addNode(viewFilter);
        model.addNode(progUnitFilter);
    }
    kmva::cDMDataModel model;
    cComponent::tTextNode viewFilter{"sDeviceViewFilter", kucs::cString("CURRENT")};
    cComponent::tTextNode progUnitFilter{"sProgUnitFilter", kucs::cString("VIEW")};
};

/// The tree's place "DeviceTreeParent" offered.
class cChipTreeComponentTest : public kq4componenttest::tPlacedComponentTest<cComponent> {
protected:
    cChipTreeComponentTest() : tPlacedComponentTest("DeviceTreeParent") {}
    /// A component with the parameter bytes (none: no parameter element).
    cComponent& make(const tBytes* parameters = nullptr) {
        exchange = cKQ4Exchange(*app);
        frame = ksa::cReferenceFrame();
        frame.addRef(exchangePointer, false, true);
        if (parameters)
            frame.addRef(*parameters, false, true);
        component = std::make_unique<cComponent>(app->componentMgr(), frame);
        return *component;
    }
    cDeviceTreeWidget& widget() { return *component->widget(); }
};

TEST_F(cChipTreeComponentTest, PublishesItsModelAndPutsTheTreeIntoThePlace) {
    make();
    EXPECT_EQ(component->info().name(), kstd::cAsciiString("Q4ChipTree"));
    EXPECT_EQ(component->info().description(), kstd::cAsciiString("Qt device tree view."));
    EXPECT_EQ(component->model().name(), kstd::cAsciiString("DeviceTreeView"));
    std::vector<std::string> names;
    for (const kmva::cAbstractNodeUI* node : component->settingsModel().lstNodes())
        names.push_back(node->name().c_str());
    EXPECT_EQ(names, (std::vector<std::string>{"Sort", "ViewPrgUnit", "CurrPrgUnit", "ViewPrgUnitS",
                                               "CurrPrgUnitS", "boTest", "reloadTree"}));
    std::vector<const kmva::cDMDataModel*> models;
    for (const kmva::cDMDataModel* model : component->model().lstModels())
        models.push_back(model);
    EXPECT_EQ(models, std::vector<const kmva::cDMDataModel*>{&component->settingsModel()});
    ASSERT_NE(component->widget(), nullptr);
    EXPECT_EQ(widget().parentWidget(), place->widget.get());
    EXPECT_EQ(place->widget->layout()->contentsMargins(), QMargins(0, 0, 0, 0));
    // The dock's title, which its entry in the dock menus shows.
    EXPECT_EQ(place->widget->title().key(), kstd::cAsciiString("Device tree"));
    EXPECT_EQ(widget().viewFilter(), kstd::cAsciiString("Kestrelix"));
    EXPECT_TRUE(component->viewPrgUnitS.value().empty());
    EXPECT_EQ(component->iconFolder(),
              kpi::cPlatform::programDirectory() + kucs::cString("/db/shared"));
    EXPECT_NE(component->hasInterface(static_cast<cDTUIManagerInterface&>(widget())), nullptr);
    EXPECT_EQ(widget().qt_metacast("cDTUIManagerInterface"),
              static_cast<void*>(static_cast<cDTUIManagerInterface*>(&widget())));
    // The nodes drive the view.
    component->viewPrgUnitS = qstr(QString::fromUtf8("VORTA \xC3\xA9"));
    EXPECT_EQ(widget().viewFilter(), kstd::cAsciiString("VORTA ?"));
    component->currPrgUnitS = kucs::cString("VORTA 2");
    EXPECT_EQ(widget().currentFilter(), kstd::cAsciiString("VORTA 2"));
}

TEST_F(cChipTreeComponentTest, WithoutThePlaceItRetriesAndTheNodesWait) {
    place->offered = false;
    make();
    EXPECT_EQ(component->widget(), nullptr);
    EXPECT_EQ(component->dependency(), nullptr);
    ASSERT_TRUE(QTest::qWaitFor([&] { return place->requests >= 5; }, 20000));
    EXPECT_EQ(component->widget(), nullptr);
    component->sort = 2;
    component->viewPrgUnitS = kucs::cString("X");
    component->reloadTree.submit();
    for (cComponent::tIntNode* node : {&component->viewPrgUnit, &component->currPrgUnit}) {
        SCOPED_TRACE(node->name().c_str());
        try {
            *node = 5;
            ADD_FAILURE() << "no exception";
        } catch (const kstd::cAbstractException& e) {
            const std::vector<std::string> chain = kq4apptest::chainOf(e);
            const std::string expected = node == &component->viewPrgUnit
                                             ? "slot sltViewPrgUnitChanged inactiv!"
                                             : "slot sltCurrPrgUnitChanged inactiv!";
            EXPECT_NE(std::find(chain.begin(), chain.end(), expected), chain.end());
        }
        EXPECT_EQ(node->value(), 5);
    }
    place->offered = true;
    ASSERT_TRUE(QTest::qWaitFor([&] { return component->widget() != nullptr; }, 20000));
    // The node values of before stay unapplied.
    EXPECT_EQ(widget().viewFilter(), kstd::cAsciiString("Kestrelix"));
    EXPECT_EQ(widget().sortOrder(), 0U);
}

TEST_F(cChipTreeComponentTest, TheSortOrderIsStoredInThirtyTwoBitsAndLoadedBack) {
    make();
    component->sort = -1;
    ksa::cSerializeBinary s;
    s.setPreferNoLabels(false);
    component->storeSettings(s);
    tBytes bytes;
    s.swapData(bytes);
    {
        ksa::cDeserializeBinary d{ksa::cDeserializeBinary::tConstByteRef(bytes, 0)};
        d.findLabel("DeviceTreeSort");
        std::uint32_t stored = 0;
        d.load(stored);
        EXPECT_EQ(stored, 0xFFFFFFFFU);
    }
    component.reset();
    make();
    // A source that is ready lets the view take the order.
    cTestSource source;
    widget().cDTUIManagerInterface::connect(source);
    ASSERT_TRUE(QTest::qWaitFor(
        [&] { return !widget().reloadWork().isStarted() && !widget().scanWork().isStarted(); },
        20000));
    ksa::cDeserializeBinary d{ksa::cDeserializeBinary::tConstByteRef(bytes, 0)};
    component->loadSettings(d);
    EXPECT_EQ(component->sort.value(), -1);
    EXPECT_EQ(widget().sortOrder(), cDeviceTreeWidget::cUnsorted);
    EXPECT_THROW(component->sort = 5, kstd::cAbstractException);
    EXPECT_EQ(widget().sortOrder(), cDeviceTreeWidget::cUnsorted);
}

TEST_F(cChipTreeComponentTest, TheParameterNamesTheIconFolder) {
    ksa::cSerializeBinary s;
    s.setPreferNoLabels(false);
    s.newLabel("IconPath").store(kucs::cString("/icons/here"));
    tBytes bytes;
    s.swapData(bytes);
    make(&bytes);
    EXPECT_EQ(component->iconFolder(), kucs::cString("/icons/here"));
    component.reset();
    const tBytes empty;
    make(&empty);
    EXPECT_EQ(component->iconFolder(),
              kpi::cPlatform::programDirectory() + kucs::cString("/db/shared"));
    component.reset();
    ksa::cSerializeBinary other;
    other.setPreferNoLabels(false);
    other.newLabel("Other").store(kucs::cString("x"));
    tBytes wrong;
    other.swapData(wrong);
    EXPECT_THROW(make(&wrong), kstd::cAbstractException);
}

TEST_F(cChipTreeComponentTest, TheCurrentDeviceDecidesBothFilters) {
    make();
    cDeviceModel device(app->componentMgr());
    kmva::cDVDataViewArgList& arguments = app->globalKMVArgList();
    arguments.setParameter("other", device.model);
    EXPECT_FALSE(component->boundViewFilter().isValid());
    EXPECT_EQ(widget().viewFilter(), kstd::cAsciiString("Kestrelix"));
    arguments.setParameter("currentProgUnit", device.model);
    EXPECT_EQ(widget().viewFilter(), kstd::cAsciiString("VIEW"));
    EXPECT_EQ(widget().currentFilter(), kstd::cAsciiString("CURRENT"));
    // The bound nodes follow the device's model.
    device.progUnitFilter = kucs::cString("VORTA 3 V5P");
    EXPECT_EQ(widget().viewFilter(), kstd::cAsciiString("VORTA 3 V5P"));
    device.viewFilter = kucs::cString("VORTA 2");
    EXPECT_EQ(widget().currentFilter(), kstd::cAsciiString("VORTA 2"));
    EXPECT_TRUE(component->viewPrgUnitS.value().empty());
    // A node of another type cannot be bound.
    kmva::cDMDataModel wrong(app->componentMgr(), "WrongDevice",
                             kmva::cDMDataModel::RegisterAtRoot);
    cComponent::tIntNode number{"sProgUnitFilter", 1};
    wrong.addNode(number);
    try {
        arguments.setParameter("currentProgUnit", wrong);
        ADD_FAILURE() << "no exception";
    } catch (const kstd::cAbstractException& e) {
        const std::vector<std::string> chain = kq4apptest::chainOf(e);
        EXPECT_NE(std::find(chain.begin(), chain.end(),
                            "Unable to assign model sProgUnitFilter to sProgUnitFilter!"),
                  chain.end())
            << ::testing::PrintToString(chain);
    }
}

TEST_F(cChipTreeComponentTest, ASourceLoadedLaterIsAskedToScanOncePerMatch) {
    make();
    app->componentMgr().addComponent(*component, kcs::cComponentAddr(1, 1));
    ksa::cReferenceFrame none;
    auto* const source = new cSourceComponent(app->componentMgr(), none);
    app->componentMgr().addComponent(kstd::tAutoPtr<kcs::cAbstractComponent>(source),
                                     kcs::cComponentAddr(1, 1));
    ASSERT_TRUE(QTest::qWaitFor([&] { return component->dependency()->matched(); }, 20000));
    QTest::qWait(50);
    EXPECT_EQ(source->source.rescans, 1);
    // Connected: the view's requests reach the source.
    source->source.rows = {{{"A", "a"}}};
    component->reloadTree.submit();
    ASSERT_TRUE(QTest::qWaitFor([&] { return widget().topLevelItemCount() == 0; }, 20000));
    component->viewPrgUnitS = kucs::cString("");
    ASSERT_TRUE(QTest::qWaitFor([&] { return widget().topLevelItemCount() == 1; }, 20000));
    app->componentMgr().removeAllComponentsNow();
    component.reset();
}

} // namespace
