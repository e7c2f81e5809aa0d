// kq4chiptree::cComponent: the Qt device tree component "Q4ChipTree". It puts the device tree
// widget into the form widget "DeviceTreeParent", publishes the widget's view side of
// "DeviceTreeUI-Interface" for the framework to connect to a source, and owns the model
// "DeviceTreeView" through which forms and scripts choose the sort order, the filters and a
// reload; the current programmer device's filters reach the tree through the global form
// argument "currentProgUnit".
#pragma once

#include "kov_core/rmi/pivoid.h"
#include "kov_core/std/tsharedobject.h"
#include "kov_core/ucs/cstring.h"
#include "kovqt4/src/q4assist/ckq4abstractcomponent.h"
#include "mva2/kov_mva/model/cbasicmodelproperties.h"
#include "mva2/kov_mva/model/cdmdatamodel.h"
#include "mva2/kov_mva/model/cindexmodelproperties.h"
#include "mva2/kov_mva/model/crangemodelproperties.h"
#include "mva2/kov_mva/model/tgenericnode.h"

#include <QMetaObject>
#include <QPointer>
#include <cstdint>
#include <memory>

class cDTUIManagerInterface;
class cKQ4AppWidget;

namespace kcs {
class cComponentAddr;
class cInterfaceDep;
} // namespace kcs
namespace kmva {
class cDVDataViewArgList;
}
namespace kpi {
class cWork;
}

namespace kq4chiptree {

class cDeviceTreeWidget;

/// Owns the model "DeviceTreeView" (registered at the root) with its sub-model
/// "SettingsGroup" and seven nodes, the two unnamed filter nodes, the dependency on a source
/// and the deploy retry work; shares the place widget with whoever offers it. The widget
/// belongs to the place (watched: it may go first); the component deletes it when it ends
/// itself. Until the place exists, the deploy is retried every 10 ms and the handlers of
/// the nodes do nothing (writing "ViewPrgUnit" or "CurrPrgUnit" always fails). Main work
/// queue only.
class cComponent : public cKQ4AbstractComponent {
    // The models first: the nodes leave them before they end.
    kmva::cDMDataModel mModel;
    kmva::cDMDataModel mSettings;

public:
    using tIntNode = kmva::tGenericNode<std::int64_t, kmva::cRangeModelProperties>;
    using tTextNode = kmva::tGenericNode<kucs::cString, kmva::cIndexModelProperties>;
    using tBoolNode = kmva::tGenericNode<bool, kmva::cBasicModelProperties>;
    using tVoidNode = kmva::tGenericNode<piVoid, kmva::cBasicModelProperties>;

    /// The programmer device whose chips the tree shows until a filter is bound.
    static constexpr const char* cDefaultViewFilter = "Kestrelix";

    /// Reads the parameter frame (after the application): a binary record that, unless
    /// empty, must hold "IconPath" (text; a missing label throws the deserializer's error).
    /// The default icon folder "db/shared" and relative ones lie below the program's
    /// folder. Deploys at once when the place is there.
    cComponent(kcs::cModuleMgr& mgr, ksa::cReferenceFrame& frame);
    cComponent(const cComponent&) = delete;
    cComponent& operator=(const cComponent&) = delete;
    /// The retry work, the dependency, the widget, then nodes and models.
    ~cComponent() override;

    [[nodiscard]] bool explicitLocal() const override { return true; }
    /// "DeviceTreeSort": the low 32 bits of "Sort".
    void storeSettings(ksa::cAbstractSerializer& s) const override;
    /// "DeviceTreeSort", when present, read as signed 32 bits into "Sort".
    void loadSettings(ksa::cAbstractDeserializer& d) override;

    [[nodiscard]] kmva::cDMDataModel& model() noexcept { return mModel; }
    [[nodiscard]] kmva::cDMDataModel& settingsModel() noexcept { return mSettings; }
    /// The widget, or null before the deploy (or once the place destroyed it).
    [[nodiscard]] cDeviceTreeWidget* widget() const noexcept;
    [[nodiscard]] const kucs::cString& iconFolder() const noexcept { return mIconFolder; }
    /// The dependency on a source; null before the deploy.
    [[nodiscard]] kcs::cInterfaceDep* dependency() const noexcept { return mpDependency.get(); }
    /// The unnamed filter nodes bound to the current device's model.
    [[nodiscard]] tTextNode& boundViewFilter() noexcept { return mViewFilterNode; }
    [[nodiscard]] tTextNode& boundCurrentFilter() noexcept { return mCurrentFilterNode; }

    tIntNode sort{"Sort", 0};
    tIntNode viewPrgUnit{"ViewPrgUnit", 0};
    tIntNode currPrgUnit{"CurrPrgUnit", 0};
    tTextNode viewPrgUnitS{"ViewPrgUnitS"};
    tTextNode currPrgUnitS{"CurrPrgUnitS"};
    tBoolNode boTest{"boTest", false};
    tVoidNode reloadTree{"reloadTree"};

private:
    /// One attempt to find the place and make the widget; plans the next one when missing.
    piVoid sltDeploy();
    piVoid sltSortChanged();
    piVoid sltViewPrgUnitChanged();
    piVoid sltCurrPrgUnitChanged();
    piVoid sltViewPrgUnitSChanged();
    piVoid sltCurrPrgUnitSChanged();
    piVoid sltReloadTree();
    /// The source matched: it is asked to scan.
    piVoid sltMatched(const kcs::cComponentAddr& source);
    /// A change of the global form arguments: binds the filter nodes for "currentProgUnit".
    piVoid sltArgumentChanged(const kmva::cDVDataViewArgList& list, const kstd::cAsciiString& name);
    /// Binds the two filter nodes to the model of "currentProgUnit" and applies them.
    void bindFilters();
    /// Binds node to the text node name of model (none: unbinds).
    void bindFilter(tTextNode& node, kmva::cDMDataModel& model, const char* name);
    /// The bound filters go to the widget, the view filter first.
    piVoid sltApplyBoundFilters();
    void applyViewFilter(const kucs::cString& text);
    void applyCurrentFilter(const kucs::cString& text);
    void readParameters(ksa::cReferenceFrame& frame);

    std::unique_ptr<kcs::cInterfaceDep> mpDependency;
    QPointer<cDeviceTreeWidget> mpWidget;
    /// The widget's interface part as it was added (the widget may be gone when it is
    /// removed).
    cDTUIManagerInterface* mpInterface = nullptr;
    kstd::tSharedObject<cKQ4AppWidget> mPlace;
    tTextNode mViewFilterNode;
    tTextNode mCurrentFilterNode;
    kucs::cString mIconFolder;
    kstd::tSharedObject<kpi::cWork> mRetry;
    QMetaObject::Connection mWidgetGone;
};

} // namespace kq4chiptree
