// The message view component: its model, the limit rules, placing the view and the
// debug loop-back.
#include "kovqt4components/src/qmod_q4msgpane/ccomponent.h"

#include "kov_core/kcs/cinterfacedep.h"
#include "kov_core/kcs/cmoduleinfo.h"
#include "kov_core/pi/csystem.h"
#include "kov_core/pi/cwork.h"
#include "kov_core/pi/schedule.h"
#include "kov_core/rmi/tdirectlocalslotcall.h"
#include "kov_core/ucs/climessage.h"
#include "kovqt4/src/q4assist/ckq4application.h"
#include "kovqt4/src/q4assist/ckq4appwidget.h"
#include "kovqt4components/src/qmod_q4msgpane/cmessageviewwidget.h"
#include "kovqt4components/src/qmod_q4msgpane/cpidbgmessageview.h"

#include <QVBoxLayout>

namespace kq4msgpane {

namespace {

/// The retry period of the delayed initialization, in milliseconds.
constexpr unsigned int cRetryMs = 100;

} // namespace

cComponent::cComponent(kcs::cModuleMgr& mgr, ksa::cReferenceFrame& frame)
    : cKQ4AbstractComponent(mgr, frame),
      mModel(mgr, "q4MsgPane", kmva::cDMDataModel::RegisterAtRoot) {
    // No handler exists yet: the defaults only set values.
    restoreDefaults();
    moduleInfo().setName("q4MsgPane");
    moduleInfo().setAuthor("Kov");
    moduleInfo().setDescription("A Qt Log view..");
    mModel.setComponent(*this);
    mNodes.addTo(mModel);
    mNodes.clear.sigChanged().connect(krmi::slotCall(*this, &cComponent::sltClear), 1);
    mNodes.restoreDefaults.sigChanged().connect(krmi::slotCall(*this, &cComponent::sltDefault), 1);
    for (cMsgPaneNodes::tBoolNode* node :
         {&mNodes.loglevelMessageOn, &mNodes.loglevelWarningOn, &mNodes.loglevelErrorOn,
          &mNodes.loglevelDevelErrorOn, &mNodes.loglevelDebugOn, &mNodes.msgIconsOn,
          &mNodes.policyTreeExpanded})
        node->sigChanged().connect(krmi::slotCall(*this, &cComponent::sltRefresh), 1);
    using eType = cColumnHandler::eColumnType;
    mNodes.showTimestamp.sigChanged().connect(
        krmi::slotCall(*this, &cComponent::sltColumnOf<eType::ctTimestamp>), 1);
    mNodes.showCount.sigChanged().connect(
        krmi::slotCall(*this, &cComponent::sltColumnOf<eType::ctCount>), 1);
    mNodes.showTargetTimestamp.sigChanged().connect(
        krmi::slotCall(*this, &cComponent::sltColumnOf<eType::ctTargetTimestamp>), 1);
    mNodes.showFilename.sigChanged().connect(
        krmi::slotCall(*this, &cComponent::sltColumnOf<eType::ctFile>), 1);
    mNodes.showLineNumber.sigChanged().connect(
        krmi::slotCall(*this, &cComponent::sltColumnOf<eType::ctLineNumber>), 1);
    mNodes.showLoglevel.sigChanged().connect(
        krmi::slotCall(*this, &cComponent::sltColumnOf<eType::ctLogLevel>), 1);
    mNodes.showIndentLevel.sigChanged().connect(
        krmi::slotCall(*this, &cComponent::sltColumnOf<eType::ctIndentLevel>), 1);
    mNodes.showLogSource.sigChanged().connect(
        krmi::slotCall(*this, &cComponent::sltColumnOf<eType::ctLogSource>), 1);
    mNodes.policyMaxMsgNumber.sigChanged().connect(
        krmi::slotCall(*this, &cComponent::sltMaxMessages), 1);
    mNodes.policyMaxIndentLevel.sigChanged().connect(
        krmi::slotCall(*this, &cComponent::sltMaxIndent), 1);
    mNodes.boLoopBackPIDBG.sigChanged().connect(krmi::slotCall(*this, &cComponent::sltLoopBack), 1);
    sltDelayedInitialization();
}

cComponent::~cComponent() {
    if (mRetry)
        kpi::unschedule(*mRetry);
    mpLoopBack.reset();
    mpDependency.reset();
    QObject::disconnect(mViewGone);
    if (mpInterface)
        removeInterface(*mpInterface);
    // The view reads this component's nodes: it goes with them, not with the place.
    delete mpView.data();
}

cMessageViewWidget* cComponent::view() const noexcept { return mpView.data(); }

piVoid cComponent::sltDelayedInitialization() {
    mPlace = app().abFindWidget(this, "MessageLogParent");
    if (!mPlace) {
        mRetry = kpi::schedule(krmi::slotCall(*this, &cComponent::sltDelayedInitialization),
                               cRetryMs, "Delayed MessageLogger Initialization.");
        return {};
    }
    mRetry = kstd::tSharedObject<kpi::cWork>();
    cKQ4AppWidget& place = *mPlace;
    place.setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Preferred);
    auto* layout = qobject_cast<QVBoxLayout*>(place.layout());
    if (!layout && !place.layout())
        layout = new QVBoxLayout(&place);
    auto* const view = new cMessageViewWidget(app(), &place, moduleMgr(), mNodes);
    if (layout)
        layout->addWidget(view);
    else
        place.layout()->addWidget(view);
    addInterface(static_cast<cAbstractLoggerMgr&>(*view));
    mpInterface = view;
    mViewGone = QObject::connect(view, &QObject::destroyed, [this] {
        mpDependency.reset();
        mpLoopBack.reset();
        if (mpInterface)
            removeInterface(*mpInterface);
        mpInterface = nullptr;
    });
    mpDependency =
        std::make_unique<kcs::cInterfaceDep>(*this, cAbstractLoggerMgr::describeLoggerInterface(),
                                             view, kcs::cInterfaceDep::saUseFirstBest);
    view->show();
    mpView = view;
    // A loop-back switched on before the view existed feeds it from now on.
    if (mNodes.boLoopBackPIDBG.value())
        sltLoopBack();
    languageChanged();
    return {};
}

void cComponent::languageChanged() {
    if (mPlace)
        mPlace->setTitle(kucs::cLIMessage() << "$KTR$Log messages");
    if (mpView) {
        mpView->rebuildHeader();
        mpView->refresh();
    }
}

void cComponent::restoreDefaults() {
    mNodes.clear.submit();
    for (cMsgPaneNodes::tBoolNode* node :
         {&mNodes.loglevelMessageOn, &mNodes.loglevelWarningOn, &mNodes.loglevelErrorOn})
        *node = true;
    for (cMsgPaneNodes::tBoolNode* node :
         {&mNodes.loglevelDevelErrorOn, &mNodes.loglevelDebugOn, &mNodes.loglevelInvisibleOn,
          &mNodes.showTimestamp, &mNodes.showTargetTimestamp, &mNodes.showFilename,
          &mNodes.showLineNumber, &mNodes.showCount, &mNodes.showLoglevel, &mNodes.showIndentLevel,
          &mNodes.showLogSource})
        *node = false;
    mNodes.msgIconsOn = true;
    mNodes.policyTreeExpanded = true;
    mNodes.policyMaxMsgNumber = 50;
    mNodes.policyMaxIndentLevel = 30;
}

piVoid cComponent::sltClear() {
    if (mpView)
        mpView->clearView();
    return {};
}

piVoid cComponent::sltDefault() {
    restoreDefaults();
    return {};
}

piVoid cComponent::sltRefresh() {
    if (mpView)
        mpView->refresh();
    return {};
}

piVoid cComponent::sltColumn(cColumnHandler::eColumnType type) {
    if (mpView)
        mpView->switchColumn(type);
    return {};
}

piVoid cComponent::sltMaxMessages() {
    if (mNodes.policyMaxMsgNumber.value() < 10)
        mNodes.policyMaxMsgNumber = 10; // runs this handler again, inside this one
    const std::int64_t messages = mNodes.policyMaxMsgNumber.value();
    if (messages < mNodes.policyMaxIndentLevel.value() + 5)
        mNodes.policyMaxIndentLevel = messages - 5;
    return sltRefresh();
}

piVoid cComponent::sltMaxIndent() {
    if (mNodes.policyMaxIndentLevel.value() < 5)
        mNodes.policyMaxIndentLevel = 5;
    const std::int64_t indent = mNodes.policyMaxIndentLevel.value();
    if (mNodes.policyMaxMsgNumber.value() < indent + 5)
        mNodes.policyMaxMsgNumber = indent + 5;
    return sltRefresh();
}

piVoid cComponent::sltLoopBack() {
    // The old one unlinks itself first, so the new one links behind what was there before.
    mpLoopBack.reset();
    if (mNodes.boLoopBackPIDBG.value())
        mpLoopBack = std::make_unique<cPIDBGMessageView>(mpView.data(), kpi::system().debugOut);
    return {};
}

} // namespace kq4msgpane
