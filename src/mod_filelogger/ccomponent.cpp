// The component "lcFileJournal": its model, the switch and the wiring of the file logger.
#include "mod_filelogger/ccomponent.h"

#include "kov_core/kcs/cinterfacedep.h"
#include "kov_core/rmi/tdirectlocalslotcall.h"

namespace kfilejournal {

cComponent::cComponent(kcs::cModuleMgr& mgr, ksa::cReferenceFrame& frame)
    : kcs::cAbstractComponent(mgr, frame),
      mModel(mgr, "lcFileJournal", kmva::cDMDataModel::RegisterAtRoot), mEnable("enable"),
      mFileName("setFilename") {
    moduleInfo().setName("lcFileJournal");
    moduleInfo().setAuthor("Kov");
    moduleInfo().setDescription("Component to write logger  messages into a file.");
    // Before any handler exists: nothing is written.
    mFileName = kucs::cString("quillon.log");
    mFileName.properties().setEnabled(false);
    mEnable = false;
    mModel.setComponent(*this);
    mModel.addNode(mEnable);
    mModel.addNode(mFileName);
    mEnable.sigChanged().connect(krmi::slotCall(*this, &cComponent::sltEnableChanged), 1);
    mpLogger = std::make_unique<cFileLogger>(mgr, mEnable, mFileName);
    addInterface(*mpLogger);
    mpDependency =
        std::make_unique<kcs::cInterfaceDep>(*this, cAbstractLoggerMgr::describeLoggerInterface(),
                                             mpLogger.get(), kcs::cInterfaceDep::saUseFirstBest);
}

cComponent::~cComponent() {
    mpDependency.reset();
    removeInterface(*mpLogger);
    mpLogger.reset();
}

piVoid cComponent::sltEnableChanged() {
    const bool on = mEnable.value();
    mFileName.properties().setEnabled(on);
    if (on)
        mpLogger->writeHeader();
    return {};
}

} // namespace kfilejournal
