// The Qt device tree component: its model and nodes, the deploy into "DeviceTreeParent", the
// source's match, the settings and the filters of the current programmer device.
#include "kovqt4components/src/qmod_q4chiptree/ccomponent.h"

#include "kov_core/kcs/ccomponentaddr.h"
#include "kov_core/kcs/cinterfacedep.h"
#include "kov_core/kcs/cmoduleinfo.h"
#include "kov_core/pi/cplatform.h"
#include "kov_core/pi/cwork.h"
#include "kov_core/pi/debugline.h"
#include "kov_core/pi/schedule.h"
#include "kov_core/rmi/tdirectlocalslotcall.h"
#include "kov_core/sa/cabstractdeserializer.h"
#include "kov_core/sa/cabstractserializer.h"
#include "kov_core/sa/cdeserializebinary.h"
#include "kov_core/sa/creferenceframe.h"
#include "kov_core/std/ctypemissmatchexception.h"
#include "kov_core/std/tarray.h"
#include "kov_core/ucs/climessage.h"
#include "kovqt4/src/q4assist/ckq4application.h"
#include "kovqt4/src/q4assist/ckq4appwidget.h"
#include "kovqt4/src/q4assist/q4kmv/ckq4kmvdataviewmgr.h"
#include "kovqt4components/src/qmod_q4chiptree/cchiptreeviewexceptions.h"
#include "kovqt4components/src/qmod_q4chiptree/cdevicetreewidget.h"
#include "mva2/kov_mva/shared/cmvaexceptions.h"
#include "mva2/kov_mva/view/cdvdataviewarglist.h"

#include <QVBoxLayout>

namespace kq4chiptree {

namespace {

/// The retry period of the deploy, in milliseconds.
constexpr unsigned int cDeployRetryMs = 10;
/// The sort order that "Sort" -1 selects.
constexpr std::int64_t cUnsortedNode = -1;

/// folder, or below the program's folder when it is relative.
kucs::cString installed(const kucs::cString& folder) {
    if (folder.empty() || folder[0] == '/')
        return folder;
    kucs::cString path = kpi::cPlatform::programDirectory();
    path.append('/');
    path.append(folder);
    return path;
}

} // namespace

cComponent::cComponent(kcs::cModuleMgr& mgr, ksa::cReferenceFrame& frame)
    : cKQ4AbstractComponent(mgr, frame),
      mModel(mgr, "DeviceTreeView", kmva::cDMDataModel::RegisterAtRoot),
      mSettings("SettingsGroup", mModel, nullptr), mIconFolder("db/shared") {
    sort.properties().setRange(-1, 4);
    readParameters(frame);
    mIconFolder = installed(mIconFolder);
    moduleInfo().setName("Q4ChipTree");
    moduleInfo().setAuthor("Kov");
    moduleInfo().setDescription("Qt device tree view.");
    for (kmva::cAbstractNodeUI* node : std::initializer_list<kmva::cAbstractNodeUI*>{
             &sort, &viewPrgUnit, &currPrgUnit, &viewPrgUnitS, &currPrgUnitS, &boTest, &reloadTree})
        mSettings.addNode(*node);
    mModel.setComponent(*this);
    sort.sigChanged().connect(krmi::slotCall(*this, &cComponent::sltSortChanged), 1);
    viewPrgUnit.sigChanged().connect(krmi::slotCall(*this, &cComponent::sltViewPrgUnitChanged), 1);
    currPrgUnit.sigChanged().connect(krmi::slotCall(*this, &cComponent::sltCurrPrgUnitChanged), 1);
    viewPrgUnitS.sigChanged().connect(krmi::slotCall(*this, &cComponent::sltViewPrgUnitSChanged),
                                      1);
    currPrgUnitS.sigChanged().connect(krmi::slotCall(*this, &cComponent::sltCurrPrgUnitSChanged),
                                      1);
    reloadTree.sigChanged().connect(krmi::slotCall(*this, &cComponent::sltReloadTree), 1);
    sltDeploy();
}

cComponent::~cComponent() {
    if (mRetry)
        kpi::unschedule(*mRetry);
    mpDependency.reset();
    QObject::disconnect(mWidgetGone);
    if (mpInterface)
        removeInterface(*mpInterface);
    delete mpWidget.data();
}

cDeviceTreeWidget* cComponent::widget() const noexcept { return mpWidget.data(); }

void cComponent::readParameters(ksa::cReferenceFrame& frame) {
    if (!frame.canRead())
        return;
    using tBytes = kstd::tArray<char, kstd::tArrayByteLevelTraits<char>>;
    const tBytes& parameters = frame.nextAs<const tBytes>();
    ksa::cDeserializeBinary d{ksa::cDeserializeBinary::tConstByteRef(parameters, 0)};
    if (d.eoc())
        return;
    d.findLabel("IconPath");
    d.load(mIconFolder);
}

piVoid cComponent::sltDeploy() {
    mPlace = app().abFindWidget(this, "DeviceTreeParent");
    if (!mPlace) {
        mRetry = kpi::schedule(krmi::slotCall(*this, &cComponent::sltDeploy), cDeployRetryMs,
                               "Delayed DeviceTree deploy.");
        return {};
    }
    mRetry = kstd::tSharedObject<kpi::cWork>();
    cKQ4AppWidget& place = *mPlace;
    // The dock's title and its entry in the dock menus.
    place.setTitle(kucs::cLIMessage() << "$KTR$Device tree");
    QLayout* layout = place.layout();
    if (!layout)
        layout = new QVBoxLayout(&place);
    layout->setSpacing(0);
    layout->setContentsMargins(0, 0, 0, 0);
    auto* const widget = new cDeviceTreeWidget(&place, moduleMgr(), mIconFolder);
    layout->addWidget(widget);
    widget->show();
    mpWidget = widget;
    addInterface(static_cast<cDTUIManagerInterface&>(*widget));
    mpInterface = widget;
    mWidgetGone = QObject::connect(widget, &QObject::destroyed, [this] {
        mpDependency.reset();
        if (mpInterface)
            removeInterface(*mpInterface);
        mpInterface = nullptr;
    });
    mpDependency = std::make_unique<kcs::cInterfaceDep>(
        *this, cDTUIManagerInterface::desc(), mpInterface, kcs::cInterfaceDep::saUseFirstBest);
    mpDependency->sigMatched.connect(krmi::slotCall(*this, &cComponent::sltMatched), 1);
    applyViewFilter(kucs::cString(cDefaultViewFilter));
    kmva::cDVDataViewArgList& arguments = app().globalKMVArgList();
    arguments.sigParameterChanged.connect(krmi::slotCall(*this, &cComponent::sltArgumentChanged),
                                          1);
    mViewFilterNode.sigChanged().connect(krmi::slotCall(*this, &cComponent::sltApplyBoundFilters),
                                         1);
    mCurrentFilterNode.sigChanged().connect(
        krmi::slotCall(*this, &cComponent::sltApplyBoundFilters), 1);
    // A device made current before the tree existed decides its filters at once.
    const kmva::cDVDataViewArgList::cArgument* const current =
        arguments.tryFindParameter("currentProgUnit");
    if (current && current->isSet())
        bindFilters();
    return {};
}

piVoid cComponent::sltMatched(const kcs::cComponentAddr&) {
    if (mpWidget)
        mpWidget->sigDTUiRescan();
    return {};
}

void cComponent::storeSettings(ksa::cAbstractSerializer& s) const {
    s.newLabel("DeviceTreeSort");
    s.store(static_cast<std::uint32_t>(static_cast<std::uint64_t>(sort.object())));
}

void cComponent::loadSettings(ksa::cAbstractDeserializer& d) {
    if (!d.tryFindLabel("DeviceTreeSort"))
        return;
    std::uint32_t value = 0;
    d.load(value);
    sort = static_cast<std::int64_t>(static_cast<std::int32_t>(value));
}

piVoid cComponent::sltSortChanged() {
    const std::int64_t value = sort.value();
    kpi::debugLine(__FILE_NAME__, __LINE__, "Sort order changed: ", value);
    if (!mpWidget || value < cUnsortedNode || value > 4)
        return {};
    (void)mpWidget->setSortOrder(value == cUnsortedNode ? cDeviceTreeWidget::cUnsorted
                                                        : static_cast<unsigned int>(value));
    return {};
}

piVoid cComponent::sltViewPrgUnitChanged() { cChipTreeViewExceptions::throwViewPrgUnitInactive(); }

piVoid cComponent::sltCurrPrgUnitChanged() { cChipTreeViewExceptions::throwCurrPrgUnitInactive(); }

piVoid cComponent::sltViewPrgUnitSChanged() {
    applyViewFilter(viewPrgUnitS.value());
    return {};
}

piVoid cComponent::sltCurrPrgUnitSChanged() {
    applyCurrentFilter(currPrgUnitS.value());
    return {};
}

void cComponent::applyViewFilter(const kucs::cString& text) {
    if (!mpWidget)
        return;
    kpi::debugLine(__FILE_NAME__, __LINE__, "View end devices changed: ", text);
    (void)mpWidget->setViewFilter(text);
}

void cComponent::applyCurrentFilter(const kucs::cString& text) {
    if (!mpWidget)
        return;
    kpi::debugLine(__FILE_NAME__, __LINE__, "Curr end device changed: ", text);
    (void)mpWidget->setCurrentFilter(text);
}

piVoid cComponent::sltReloadTree() {
    if (!mpWidget)
        return {};
    kpi::debugLine(__FILE_NAME__, __LINE__, "*** ReloadTree triggerd!");
    mpWidget->dtUiDeviceTreeChanged();
    return {};
}

piVoid cComponent::sltArgumentChanged(const kmva::cDVDataViewArgList&,
                                      const kstd::cAsciiString& name) {
    if (name == "currentProgUnit")
        bindFilters();
    return {};
}

void cComponent::bindFilters() {
    kmva::cDMDataModel* const model = app().kmvMgr().tryFindModel(
        "currentProgUnit", app().globalKMVArgList(), kcs::cComponentAddr(0, 0));
    if (!model)
        return;
    bindFilter(mCurrentFilterNode, *model, "sDeviceViewFilter");
    bindFilter(mViewFilterNode, *model, "sProgUnitFilter");
    sltApplyBoundFilters();
}

void cComponent::bindFilter(tTextNode& node, kmva::cDMDataModel& model, const char* name) {
    kmva::cAbstractNodeUI* const found = model.tryFindNode(name, kcs::cComponentAddr(0, 0));
    if (found && !dynamic_cast<tTextNode*>(found)) {
        kmva::cMVAExceptions::throwModelAssignFailed(
            kstd::cTypeMissmatchException(found->typeName(), node.typeName()), name, node.name());
    }
    node.setRef(found);
}

piVoid cComponent::sltApplyBoundFilters() {
    if (mViewFilterNode.isValid())
        applyViewFilter(mViewFilterNode.value());
    if (mCurrentFilterNode.isValid())
        applyCurrentFilter(mCurrentFilterNode.value());
    return {};
}

} // namespace kq4chiptree
