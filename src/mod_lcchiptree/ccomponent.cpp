// The device-tree component: its model and nodes, parameters and settings, the published
// interfaces, and the index dialog with the index generation.
#include "mod_lcchiptree/ccomponent.h"

#include "kov_core/kcs/cinterfacedep.h"
#include "kov_core/pi/cplatform.h"
#include "kov_core/pi/csystem.h"
#include "kov_core/pi/cworkqueue.h"
#include "kov_core/rmi/tdirectlocalslotcall.h"
#include "kov_core/sa/cabstractdeserializer.h"
#include "kov_core/sa/cabstractserializer.h"
#include "kov_core/sa/cdeserializebinary.h"
#include "kov_core/sa/creferenceframe.h"
#include "kov_core/std/tarray.h"
#include "mod_lcchiptree/cdevicetreereader.h"
#include "mva2/kov_mva/view/cdvform.h"

namespace kchiptree {

namespace {

/// root, or below the program's folder when it is relative.
kucs::cString installed(const kucs::cString& root) {
    if (root.empty() || root[0] == '/')
        return root;
    kucs::cString path = kpi::cPlatform::programDirectory();
    path.append('/');
    path.append(root);
    return path;
}

/// Forgets the running dialog when the execution ends, also by an exception.
class cDialogScope {
public:
    cDialogScope(kmva::cDVForm*& slot, kmva::cDVForm& form) noexcept : mSlot(slot) {
        mSlot = &form;
    }
    cDialogScope(const cDialogScope&) = delete;
    cDialogScope& operator=(const cDialogScope&) = delete;
    ~cDialogScope() { mSlot = nullptr; }

private:
    kmva::cDVForm*& mSlot;
};

} // namespace

cComponent::cComponent(kcs::cModuleMgr& mgr, ksa::cReferenceFrame& frame)
    : kcs::cAbstractComponent(mgr, frame),
      mModel(mgr, "lcChipTree", kmva::cDMDataModel::RegisterAtRoot) {
    moduleInfo().setName("DeviceTree");
    moduleInfo().setAuthor("Kov");
    moduleInfo().setDescription("The device tree.");
    mModel.setComponent(*this);
    mModel.addNode(mProgress);
    mModel.addNode(mProgressMessage);
    mModel.addNode(mCreateIndex);
    mModel.addNode(mCheckConsistency);
    mModel.addNode(mUseIndex);
    mCreateIndex.sigChanged().connect(krmi::slotCall(*this, &cComponent::sltCreateIndex), 1);

    addInterface(mDocActions);
    readParameters(frame);
    mDocActions.setDBRoot(mDBRoot);
    mpReader = std::make_unique<cDeviceTreeReader>(mgr, mDBRoot, mCustomRoot);
    addInterface(*mpReader);
    mpDocMgrDep =
        std::make_unique<kcs::cInterfaceDep>(*this, cDocMgrActionManagerInterface::desc(),
                                             &mDocActions, kcs::cInterfaceDep::saUseFirstBest);
    mpReader->setDocActions(&mDocActions);
}

cComponent::~cComponent() = default;

void cComponent::readParameters(ksa::cReferenceFrame& frame) {
    kucs::cString root("db");
    kucs::cString custom;
    frame.restartReading();
    if (frame.canRead()) {
        using tBytes = kstd::tArray<char, kstd::tArrayByteLevelTraits<char>>;
        const tBytes& parameters = frame.nextAs<const tBytes>();
        ksa::cDeserializeBinary d{ksa::cDeserializeBinary::tConstByteRef(parameters, 0)};
        if (!d.eoc()) {
            d.findLabel("DBRoot");
            d.load(root);
            bool value = false;
            if (d.tryFindLabel("CheckConsistency")) {
                d.load(value);
                mCheckConsistency.object() = value;
            }
            if (d.tryFindLabel("UseIndex")) {
                d.load(value);
                mUseIndex.object() = value;
            }
            if (d.tryFindLabel("CustomDevicesRoot"))
                d.load(custom);
        }
    }
    mDBRoot = installed(root);
    mCustomRoot = installed(custom);
}

void cComponent::storeSettings(ksa::cAbstractSerializer& s) const {
    s.newLabel("CheckConsistency");
    s.store(mCheckConsistency.value());
    s.newLabel("UseIndex");
    s.store(mUseIndex.value());
}

void cComponent::loadSettings(ksa::cAbstractDeserializer& d) {
    bool value = false;
    if (d.tryFindLabel("CheckConsistency")) {
        d.load(value);
        mCheckConsistency = value;
    }
    if (d.tryFindLabel("UseIndex")) {
        d.load(value);
        mUseIndex = value;
    }
}

void cComponent::applySettings() {
    mpReader->setSettings(mCheckConsistency.value(), mUseIndex.value());
}

piVoid cComponent::sltCreateIndex() {
    if (mpDialog != nullptr)
        return {};
    kmva::cDVForm form;
    form.loadFromFile(cIndexForm);
    form.setParameter("Model", mModel);
    form.sigShown.connect(krmi::slotCall(*this, &cComponent::sltGenerate), 1);
    const cDialogScope running(mpDialog, form);
    (void)form.exec();
    return {};
}

piVoid cComponent::sltGenerate() {
    if (mpReader && mpDialog)
        generateIndex(mpReader->moduleMgr(), mpReader->dbRoot(), *mpDialog, mProgress);
    return {};
}

void cComponent::generateIndex(kcs::cModuleMgr& mgr, const kucs::cString& dbRoot,
                               kmva::cDVForm& form, tIntNode& progress) {
    kpi::cWorkQueue& queue = kpi::system().workQueue;
    int total = 0;
    {
        cDeviceTreeReader counting(mgr, dbRoot, kucs::cString());
        counting.setSettings(false, false);
        while (counting.scan()->countStep(total)) {
            queue.process();
            if (form.isClosed())
                return;
        }
    }
    if (total <= 0)
        return;
    cDeviceTreeReader scanning(mgr, dbRoot, kucs::cString());
    scanning.setSettings(false, false);
    cDBReadImpl& scan = *scanning.scan();
    while (scan.step()) {
        queue.process();
        if (form.isClosed())
            return;
        progress = static_cast<std::int64_t>(static_cast<double>(scan.processedFiles()) /
                                             static_cast<double>(total) * 100.0);
        queue.process();
    }
    scan.saveIndex();
}

} // namespace kchiptree
