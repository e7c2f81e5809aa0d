// The device manager's devices: acceptance of components that provide the device side, the
// device model, node and script of each, the device scripts' life cycle, and the departure
// and removal of devices whose component goes.
#include "kov_app/cabstractkovapp.h"
#include "kov_core/io/cfs.h"
#include "kov_core/io/cpath.h"
#include "kov_core/io/csearchpaths.h"
#include "kov_core/io/wholefile.h"
#include "kov_core/kcs/cmodulemgr.h"
#include "kov_core/pi/csystem.h"
#include "kov_core/pi/cworkqueue.h"
#include "kov_core/pi/schedule.h"
#include "kov_core/rmi/tdirectlocalslotcall.h"
#include "kov_core/std/cabstractexception.h"
#include "kov_core/std/cruntimeexception.h"
#include "kov_core/ucs/clilocale.h"
#include "kov_sl/core/cinterpreter.h"
#include "kov_sl/core/ckslscript.h"
#include "kovsupportlibs/src/kslkovcore/libkslkovcorebinding/ckslkovcorebinding.h"
#include "lib_progunit/ifprogunit/cprogunitmanagerinterface.h"
#include "lib_progunit/lcprogunitmgm/ccomponent.h"
#include "lib_progunit/lcprogunitmgm/cinstallfolder.h"
#include "lib_progunit/lcprogunitmgm/cedconnectionmgr.h"
#include "lib_progunit/lcprogunitmgm/cedmanagerexceptions.h"
#include "lib_progunit/lcprogunitmgm/ckslunitmgrbuiltins.h"
#include "lib_progunit/lcprogunitmgm/cprogunititem.h"
#include "lib_progunit/lcprogunitmgm/edmanagerdebug.h"
#include "lib_progunit/libprogunit/cloggerhandlermodelnode.h"
#include "lib_progunit/libprogunit/kslbinding/cprogunitkslbinding.h"
#include "mva2/mva_ksl/cmva2kslbinding.h"

#include <memory>
#include <vector>

namespace kedm {

namespace {

constexpr const char* cComponentDevicesUnit = "lib_progunit/lcprogunitmgm/ccomponentdevices";

using tTextNode = kmva::tGenericNode<kucs::cString, kmva::cIndexModelProperties>;

/// The device as Known devices names it: "Lab (Demo)", or the type alone without a custom
/// name; in the device model's node "sShownName", which the status dock shows.
void setShownName(kmva::cDMDataModel& model, const kstd::cAsciiString& type,
                  const kstd::cAsciiString& custom) {
    kstd::cAsciiString shown = type;
    if (!custom.empty()) {
        shown = custom;
        shown += " (";
        shown += type;
        shown += ")";
    }
    tTextNode& node = model.codNode<tTextNode>("sShownName", kmva::cDMDataModel::CodReuse);
    if (node.value() != kucs::cString(shown, '?'))
        node = kucs::cString(shown, '?');
}

/// "progUnits/" and the device type with every blank made "_", below the installation folder. The type comes from the
/// device: only letters, digits, blank, "_", "." and "-" may name the folder, and no "..".
kstd::cAsciiString deviceFolder(const kstd::cAsciiString& type) {
    kstd::cAsciiString folder("progUnits/");
    for (unsigned int i = 0; i < type.length(); ++i) {
        const char c = type[i];
        const bool plain = (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') ||
                           (c >= '0' && c <= '9') || c == '_' || c == '.' || c == '-';
        if (c == ' ')
            folder += '_';
        else if (plain && !(c == '.' && i + 1 < type.length() && type[i + 1] == '.'))
            folder += c;
        else
            cEDManagerExceptions::throwInvalidDeviceType(type);
    }
    return folder;
}

/// The whole content of the file at path.
kstd::cAsciiString readScript(const kucs::cString& path) {
    const kio::tFileBytes content = kio::readWholeFile(path);
    return kstd::cAsciiString(kstd::tConstArrayRef<char, kstd::tArrayByteLevelTraits<char>>(
        content, 0, content.length()));
}

kstd::tAutoPtr<ksl::cAbstractFunction> function(ksl::cAbstractFunction* f) {
    return kstd::tAutoPtr<ksl::cAbstractFunction>(f);
}

} // namespace

piVoid cComponent::sltComponentRegistered(kcs::cAbstractComponent& component) {
    kcs::cAbstractInterface* deviceSide =
        component.hasMatchingInterface(cProgUnitManagerInterface::desc());
    if (!deviceSide)
        return {};
    debugLine(cComponentDevicesUnit, __LINE__, "cProgUnitMgr: Component \"",
              component.info().name(), "\" provides a end device interface!");
    try {
        accept(component, *deviceSide);
    } catch (const kstd::cAbstractException& e) {
        cEDManagerExceptions::throwUnableToAccept(e);
    }
    return {};
}

void cComponent::accept(kcs::cAbstractComponent& component, kcs::cAbstractInterface& deviceSide) {
    using tSelf = cComponent;
    kstd::tSharedObject<cProgUnit> unit(new cProgUnit);
    unit->connect(deviceSide);
    unit->setComponent(component);
    kstd::cAsciiString type, id, custom;
    unit->edGetDeviceInfo(type, id, custom);
    if (const cProgUnit* const listed =
            connectedDevice(cProgUnit::createInternKey(type, id, custom))) {
        refuseSecondConnection(component, *listed);
        return;
    }
    unit->sigEDPropertiesChanged.connect(
        krmi::slotCall(*this, &tSelf::sltProgUnitPropertiesChanged), 1);
    const kstd::cAsciiString folder = deviceFolder(type);

    const kstd::cAsciiString modelName = mProgUnitModels.uniqueName("ed");
    kstd::cAsciiString modelPath = mProgUnitModels.name();
    modelPath += ".";
    modelPath += modelName;
    kstd::tAutoPtr<kmva::cDMDataModel> deviceModel(
        new kmva::cDMDataModel(modelName, mProgUnitModels, nullptr));
    kmva::cDMDataModel& model = *deviceModel;
    for (const char* name : {"sDeviceViewFilter", "sProgUnitFilter", "cfgAutoConnectScriptName",
                             "cfgAutoConnectAddress"})
        (void)model.codNode<tTextNode>(name, kmva::cDMDataModel::CodReuse);
    const kstd::cAsciiString componentText = component.address().toString();
    const auto pending =
        mPendingAutoConnect.find(std::string(componentText.c_str(), componentText.length()));
    if (pending != mPendingAutoConnect.end()) {
        model.codNode<tTextNode>("cfgAutoConnectScriptName", kmva::cDMDataModel::CodReuse) =
            pending->second.first;
        model.codNode<tTextNode>("cfgAutoConnectAddress", kmva::cDMDataModel::CodReuse) =
            pending->second.second;
        mPendingAutoConnect.erase(pending);
    }
    model.codNode<tTextNode>("sDeviceName", kmva::cDMDataModel::CodReuse) =
        kucs::cString(type, '?');
    model.codNode<tTextNode>("sDeviceID", kmva::cDMDataModel::CodReuse) = kucs::cString(id, '?');
    model.codNode<tTextNode>("sDeviceCustomName", kmva::cDMDataModel::CodReuse) =
        kucs::cString(custom, '?');
    setShownName(model, type, custom);

    kstd::tAutoPtr<tProgUnitNode> node(new tProgUnitNode("progUnit", unit));
    model.addNode(*node);
    unit->setModel(deviceModel);
    mProgUnitNodes.addNode(*node);

    kstd::cAsciiString scriptFile = folder;
    scriptFile += "/device.ksl";
    const kucs::cString scriptPath = installPath(scriptFile.c_str());
    if (!kpi::system().fileSystem.fileExists(scriptPath, true))
        cEDManagerExceptions::throwNoDeviceScript(scriptFile);

    kstd::tAutoPtr<ksl::cKSLScript> script(new ksl::cKSLScript("DeviceScript"));
    script->sigError.connect(krmi::slotCall(*this, &tSelf::sltDeviceScriptError), 1);
    script->sigFinished.connect(krmi::slotCall(*this, &tSelf::sltDeviceScriptFinished), 1);
    script->sigPaused.connect(krmi::slotCall(*this, &tSelf::sltDeviceScriptPaused), 1);

    cAbstractKovApp& app = moduleMgr().app();
    cMVA2KSLBinding* mva = new cMVA2KSLBinding(*this, app.dataViewMgr(), app.liLocale(),
                                               app.globalKMVArgList(), model);
    script->registerBinding(kstd::tAutoPtr<ksl::cAbstractBinding>(mva));
    script->registerBinding(kstd::tAutoPtr<ksl::cAbstractBinding>(new cProgUnitKSLBinding(*node)));
    kio::cSearchPaths componentPaths;
    for (const char* path : {"lib/core_components/", "lib/edPlugins/", "lib"})
        componentPaths.addPath(installPath(path));
    script->registerBinding(
        kstd::tAutoPtr<ksl::cAbstractBinding>(new cKSLKovCoreBinding(*this, componentPaths)));

    const kstd::cAsciiString text = readScript(scriptPath);
    script->reset(kstd::tConstArrayRef<char>(text, 0, text.length()));
    ksl::cInterpreter& interpreter = script->interpreter();
    const kucs::cString folderText = installPath(folder.c_str());
    interpreter.globalIncludeSearchPaths().addPath(folderText);
    interpreter.localIncludeSearchPaths().addPath(folderText);
    ksl::cTypeManager& types = interpreter.typeMgr();
    kstd::cAsciiString modelParameter("ProgUnitMgr.");
    modelParameter += modelPath;
    interpreter.addFunction(
        function(new ksl::cMthReturnString("currentProgUnitModelPrm", types, modelParameter)));
    interpreter.addFunction(
        function(new ksl::cMthReturnString("ed", types, component.address().toString())));
    interpreter.addFunction(function(new ksl::cBuiltInFunctionPrint(types)));
    kio::cPath absoluteFolder(folderText, true);
    absoluteFolder.makeAbsolute(kio::cPath());
    mva->uiSearchPaths().addPath(absoluteFolder.path());

    script->schedule(kpi::system().workQueue);
    mProgUnits.append(new cProgUnitItem(component.address(), modelPath, node, script));
    mSelectNewest = true;
    mpKnownMgr->copyInfoFromConnectedDevices();
    updateProgUnitList();
    selectCurrentProgUnit(false);
}

const cProgUnit* cComponent::connectedDevice(const kstd::cAsciiString& key) const {
    for (unsigned int i = 0; i < mProgUnits.size(); ++i) {
        const cProgUnitItem& item = *mProgUnits.at(i);
        const cProgUnit* const device = item.device();
        if (device && item.address().valid() && !device->isGone() &&
            cProgUnit::createInternKey(*device) == key)
            return device;
    }
    return nullptr;
}

void cComponent::refuseSecondConnection(kcs::cAbstractComponent& component,
                                        const cProgUnit& listed) {
    noteAskedToGo(component.address());
    component.removeLater();
    kucs::cLIMessage text;
    text << "$KTR$%device% is already connected." << knownDeviceText(listed);
    // The end of the connect script says so where the user connected; else the log alone.
    if (mpConnectionMgr && mpConnectionMgr->noteAlreadyConnected(text))
        return;
    try {
        cLoggerHandlerModelNode(moduleMgr()).writeMessage("message", text);
    } catch (const kstd::cAbstractException& e) {
        e.dump();
    }
}

void cComponent::noteAskedToGo(const kcs::cComponentAddr& address) {
    const kstd::cAsciiString text = address.toString();
    mAskedToGo.emplace(text.c_str(), text.length());
}

piVoid cComponent::sltComponentRemoved(kcs::cAbstractComponent& component) {
    const kstd::cAsciiString componentText = component.address().toString();
    const std::string addressKey(componentText.c_str(), componentText.length());
    mPendingAutoConnect.erase(addressKey);
    // A device that goes without being disconnected or ended here has lost its connection.
    const bool asked = mAskedToGo.erase(addressKey) != 0;
    bool departed = false;
    for (unsigned int i = 0; i < mProgUnits.size(); ++i) {
        cProgUnitItem& item = *mProgUnits.at(i);
        if (!item.address().valid() || item.address() == component.address()) {
            if (item.address().valid()) {
                if (!asked)
                    loseDevice(item);
                else if (cProgUnit* const unit = item.device())
                    unit->markDisconnected(); // its documents follow the signal
            }
            item.invalidateAddress();
            departed = true;
        }
    }
    if (departed)
        mRemovalWork.start(0, kpi::cWork::Periodic);
    return {};
}

void cComponent::loseDevice(cProgUnitItem& item) {
    cProgUnit* const unit = item.device();
    if (!unit || unit->isGone())
        return;
    mpKnownMgr->setLost(cProgUnit::createInternKey(*unit));
    // The line tells why, as the device still can.
    unit->askLostReason();
    kucs::cLIMessage text;
    if (const kstd::cAbstractException* why = unit->lostReason())
        text << "$KTR$The device %device% was lost: %why%" << knownDeviceText(*unit)
             << kpi::system().app().liLocale().translate(why->toMessage());
    else
        text << "$KTR$The device %device% was lost." << knownDeviceText(*unit);
    try {
        cLoggerHandlerModelNode(moduleMgr()).writeMessage("error", text);
    } catch (const kstd::cAbstractException& e) {
        e.dump();
    }
    // The documents of the device follow the signal.
    unit->markLost();
}

piVoid cComponent::sltRemoveDeparted() {
    // Never inside a nested loop: a modal form may still use the device.
    if (kpi::system().workQueue.level() != 1)
        return {};
    kstd::tPtrVector<cProgUnitItem> kept;
    kept.setGuardMode(kstd::tPtrVector<cProgUnitItem>::DeleteObject);
    std::vector<std::unique_ptr<cProgUnitItem>> gone;
    mProgUnits.setGuardMode(kstd::tPtrVector<cProgUnitItem>::NotOwned);
    for (unsigned int i = 0; i < mProgUnits.size(); ++i) {
        cProgUnitItem* item = mProgUnits.at(i);
        const cProgUnit* unit = item->device();
        if (!item->address().valid() || !unit || !unit->component())
            gone.emplace_back(item);
        else
            kept.append(item);
    }
    // The old list lets go of its pointers without deleting them.
    mProgUnits.swapWithOwnership(kept);
    if (gone.empty()) {
        mRemovalWork.stop();
        return {};
    }
    gone.clear();
    try {
        updateProgUnitList();
        selectCurrentProgUnit(false);
    } catch (const kstd::cAbstractException& e) {
        e.dump();
    }
    return {};
}

piVoid cComponent::sltProgUnitPropertiesChanged(const kstd::cAsciiString&) {
    // A device named after its connect (its custom name) is shown by that name.
    for (unsigned int i = 0; i < mProgUnits.size(); ++i)
        if (cProgUnit* const device = mProgUnits.at(i)->device())
            setShownName(device->model(), device->name(), device->customString());
    mpKnownMgr->copyInfoFromConnectedDevices();
    updateProgUnitList();
    return {};
}

piVoid cComponent::sltDeviceScriptError(const kstd::cAbstractException* e) {
    kucs::cLIMessage message;
    message << "$KTR$Unable to execute device script!";
    kstd::cRuntimeException error(message, nullptr, 0);
    if (e)
        error.link(*e);
    moduleMgr().app().sigException(error);
    (void)kpi::schedule(krmi::slotCall(*this, &cComponent::sltManageDeviceScripts), 0,
                        "manage end-device scripts on error");
    return {};
}

piVoid cComponent::sltDeviceScriptFinished() {
    (void)kpi::schedule(krmi::slotCall(*this, &cComponent::sltManageDeviceScripts), 0,
                        "manage end-device scripts because finished");
    return {};
}

piVoid cComponent::sltDeviceScriptPaused() {
    selectCurrentProgUnit(true);
    mpKnownMgr->copyInfoFromConnectedDevices();
    if (mpKnownDialog)
        mpKnownDialog->sltUpdateEnableDisable();
    return {};
}

void cComponent::setDeviceAutoConnect(const kstd::cAsciiString& componentAddress,
                                      const kucs::cString& script,
                                      const kucs::cString& address) {
    bool listed = false;
    for (unsigned int i = 0; i < mProgUnits.size(); ++i) {
        cProgUnitItem& item = *mProgUnits.at(i);
        cProgUnit* const device = item.device();
        if (!device || !item.address().valid() || !(item.address().toString() == componentAddress))
            continue;
        kmva::cDMDataModel& model = device->model();
        model.codNode<tTextNode>("cfgAutoConnectScriptName", kmva::cDMDataModel::CodReuse) =
            script;
        model.codNode<tTextNode>("cfgAutoConnectAddress", kmva::cDMDataModel::CodReuse) = address;
        listed = true;
    }
    if (!listed && moduleMgr().hasComponent(kcs::cComponentAddr(componentAddress)))
        mPendingAutoConnect[std::string(componentAddress.c_str(), componentAddress.length())] = {
            script, address};
    mpKnownMgr->copyInfoFromConnectedDevices();
    if (mpKnownDialog)
        mpKnownDialog->sltUpdateEnableDisable();
}

piVoid cComponent::sltManageDeviceScripts() {
    for (unsigned int i = 0; i < mProgUnits.size(); ++i) {
        cProgUnitItem& item = *mProgUnits.at(i);
        if (!item.script().isError() && !item.script().isFinished())
            continue;
        // A component that is already gone must not keep the others from being marked.
        if (kcs::cAbstractComponent* component = moduleMgr().hasComponent(item.address())) {
            noteAskedToGo(item.address());
            component->removeLater();
        }
    }
    return {};
}

} // namespace kedm
