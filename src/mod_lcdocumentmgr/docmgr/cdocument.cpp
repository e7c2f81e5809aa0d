// The document handle and its implementation: document data, host job control, the
// document script with its four bindings, its forms, buffer objects and search folders.
#include "cdocument.h"

#include "ccomponent.h"
#include "cdocdata.h"
#include "cdochubexceptions.h"
#include "cdocmgrkslbinding.h"
#include "cdocumentexceptions.h"
#include "cdocumentscriptfunctions.h"
#include "docmgrdebug.h"
#include "kov_app/cabstractkovapp.h"
#include "kov_core/io/cfileinfo.h"
#include "kov_core/io/cpath.h"
#include "kov_core/kcs/cabstractcomponent.h"
#include "kov_core/kcs/cmodulemgr.h"
#include "kov_core/pi/csystem.h"
#include "kov_core/pi/schedule.h"
#include "kov_core/rmi/cconnectable.h"
#include "kov_core/rmi/tdirectlocalslotcall.h"
#include "kov_core/std/cruntimeexception.h"
#include "kov_core/std/cstdexceptions.h"
#include "kov_core/ucs/clitranslationscanner.h"
#include "kov_sl/core/cinterpreter.h"
#include "kov_sl/core/ckslscript.h"
#include "kslkovcore/libkslkovcorebinding/ckslkovcorebinding.h"
#include "lib_progunit/libprogunit/cloggerhandlermodelnode.h"
#include "lib_progunit/libprogunit/kslbinding/cprogunitkslbinding.h"
#include "lib_vmmfilesupport/ckslvmmload.h"
#include "lib_vmmfilesupport/vmmbufferfile.h"
#include "lib_vmmfilesupport/vmmfileformats.h"
#include "lib_vmmfilesupport/vmmfilesupportbase.h"
#include "lib_vmmksl/ksltypes/ckvsvmmobjects.h"
#include "mod_lcdocumentmgr/hostjobctrl/chostjobctrl.h"
#include "mod_lcdocumentmgr/project/cdocumentexport.h"
#include "mod_lcdocumentmgr/project/cprjmultistep.h"
#include "mva2/kov_mva/model/cdmdatamodeldescriptor.h"
#include "mva2/kov_mva/view/cdvabstractdataviewmgr.h"
#include "mva2/kov_mva/view/cdvformbase.h"
#include "mva2/mva_ksl/cmva2ksl.h"
#include "mva2/mva_ksl/cmva2kslbinding.h"

#include <algorithm>
#include <string>
#include <vector>

namespace kdoc {

namespace {

constexpr const char* cDocumentUnit = "mod_lcdocumentmgr/cdocument";

using tStringNode = kmva::tGenericNode<kucs::cString, kmva::cIndexModelProperties>;

/// path with exactly one closing "/".
std::string withSlash(const kucs::cString& path) {
    std::string p = path.ascii('?').c_str();
    while (!p.empty() && p.back() == '/')
        p.pop_back();
    return p + '/';
}

/// Whether the canonical form of path is root's or lies below it.
bool insideRoot(const kucs::cString& path, const kucs::cString& root) {
    const std::string p = withSlash(kucs::cLITranslationScanner::canonicalPath(path));
    const std::string r = withSlash(kucs::cLITranslationScanner::canonicalPath(root));
    return p.compare(0, r.size(), r) == 0;
}

bool endsWith(const std::string& text, const std::string& tail) {
    return text.size() >= tail.size() &&
           text.compare(text.size() - tail.size(), tail.size(), tail) == 0;
}

/// Sets the string node name of model to value, making it when missing.
void setScriptGlobal(kmva::cDMDataModel& model, const char* name, const kucs::cString& value) {
    tStringNode& node = model.codNode<tStringNode>(name, kmva::cDMDataModel::CodReuse);
    node = value; // submits
}

/// Whether type is one of the names in types (separated by ",", blanks around a name do not
/// count), or types names none.
bool servesAsType(const kucs::cString& types, const kstd::cAsciiString& type) {
    const std::string list = types.ascii('?').c_str();
    const std::string wanted(type.c_str(), type.length());
    bool named = false;
    std::size_t from = 0;
    while (from <= list.size()) {
        const std::size_t comma = std::min(list.find(',', from), list.size());
        std::size_t first = from;
        std::size_t last = comma;
        while (first < last && list[first] == ' ')
            ++first;
        while (last > first && list[last - 1] == ' ')
            --last;
        if (last > first) {
            named = true;
            if (list.compare(first, last - first, wanted) == 0)
                return true;
        }
        from = comma + 1;
    }
    return !named;
}

/// The device as Known devices names it: "Lab (Demo)", or its type without a custom name.
kucs::cString shownName(const cProgUnit& unit) { return kucs::cString(knownDeviceText(unit), '?'); }

} // namespace

/// Everything of a document; lives exactly as long as its handle. Invariants: mapScript and
/// mpMVABinding are set together; a script always has its host job control.
class cDocument::cImpl : public krmi::cConnectable {
public:
    cImpl(cDocument& document, const kucs::cString& dbRoot, const kstd::cAsciiString& key,
          kcs::cModuleMgr& moduleMgr, kcs::cAbstractComponent& component,
          kmva::cDMDataModel& managerModel)
        : mDocData(key, managerModel, dbRoot, &moduleMgr.app().liLocale(),
                   &moduleMgr.app().dataViewMgr()),
          mpDocument(&document), mpModuleMgr(&moduleMgr), mpComponent(&component) {
        const kcs::cAbstractComponent& journal =
            moduleMgr.findComponent(kstd::cAsciiString("lcJournal"));
        mDocData.argList().addParameter(kmva::cDVDataViewArgList::cArgument(
            "log", journal.address(), kstd::cAsciiString("lcJournal")));
        mapScriptFunctions = std::make_unique<cDocumentScriptFunctions>(document);
    }

    /// Stops the script, closes the forms it deployed (a form dropped by the script stays
    /// open in its window) and destroys what still calls back into the document; the handle
    /// reaches this object throughout.
    void close() {
        // The forms close now without asking.
        mClosing = true;
        stopScript();
        closeForms();
        mapExport.reset();
        mapScriptFunctions.reset();
        maprJobCtrl.reset(); // asks the device to stop the document's action
    }

    cAbstractKovApp& app() { return mpModuleMgr->app(); }

    void startScript(const kstd::tConstArrayRef<char>& text, const kucs::cString& folder,
                     const kucs::cString& fileName);
    void stopScript();
    /// The one place where the document moves to the device in node (a device that
    /// connected again, or another one): the host job control with its resource controls,
    /// the script's progUnit, the device node in the script's model and the address ed()
    /// names; the log says which device the document took, and the script hears it
    /// through "rsDeviceChanged".
    void takeDevice(kmva::cAbstractNodeUI& node);
    void takeCurrentDevice(const kucs::cString& types);
    /// Listens to the device list: a device of the document's type and serial that is
    /// listed while the document has lost its device is taken again.
    void watchDeviceList();
    piVoid sltDeviceListed(const kmva::cDMDataModel&, kmva::cAbstractNodeUI& node);
    /// Takes the listed device of the document's type and serial, when the document still
    /// has none; failures go to the application's exception signal.
    piVoid sltTakeDeviceAgain();
    void manageDocumentScript();
    /// The search folders of a script start: folder, its parents up to the database root
    /// (at most five) and the root's "shared".
    void addSearchFolders(const kucs::cString& folder, cMVA2KSLBinding& mva,
                          ksl::cInterpreter& interpreter);

    piVoid sltScriptFinished() {
        planManageScript();
        return {};
    }
    piVoid sltScriptError(const kstd::cAbstractException* cause) {
        kstd::cRuntimeException e(kucs::cLIMessage() << "$KTR$Unable to execute device script!",
                                  nullptr, 0);
        if (cause)
            e.link(*cause);
        app().sigException(e);
        planManageScript();
        return {};
    }
    piVoid sltScriptPaused() {
        mpDocument->sigScriptPaused();
        return {};
    }
    piVoid sltManageDocumentScript() {
        manageDocumentScript();
        return {};
    }
    piVoid sltFormCreated(kmva::cDVFormBase& form) {
        debugLine(cDocumentUnit, __LINE__, "sltFormCreated(kmva::cDVFormBase& form)");
        form.sigFocused.connect(krmi::slotCall(*this, &cImpl::sltFormFocused), 1);
        form.sigFormDestroyed.connect(krmi::slotCall(*this, &cImpl::sltFormDestroyed), 1);
        mForms.push_back(&form);
        return sltFormFocused(form);
    }
    /// The user closes the form that ends the script: the buffers' changes may have to be
    /// saved first, or the form stays.
    piVoid sltExitRequest(bool& allow) {
        if (allow && !mClosing)
            allow = mDocData.buffers().confirmDrop(mpDocument->title());
        return {};
    }
    piVoid sltFormDestroyed(const kmva::cDVFormBase& form) {
        std::erase(mForms, &form);
        return {};
    }
    /// Asks every form of the document's script that still exists to close (code 0).
    void closeForms() {
        // Off the list before it closes: closing may destroy it and the forms inside it.
        while (!mForms.empty()) {
            kmva::cDVFormBase* const form = mForms.back();
            mForms.pop_back();
            form->sigFormDestroyed.disconnect(*this);
            form->sigFocused.disconnect(*this);
            try {
                form->requestClose(0);
            } catch (const kstd::cAbstractException& e) {
                app().sigException(e);
            }
        }
    }
    piVoid sltFormFocused(const kmva::cDVFormBase&) {
        debugLine(cDocumentUnit, __LINE__, "cDocumentImpl - Form focused (", mDocData.uniqueId(),
                  ") !");
        kmva::cDVDataViewArgList& args = app().globalKMVArgList();
        const kmva::cDVDataViewArgList::cArgument* current = args.tryFindParameter("thisDocument");
        if (!current || current->hasDM() != &mDocData.model())
            args.setParameter("thisDocument", mDocData.model());
        return {};
    }
    kstd::tSharedObject<ksl::cAbstractObject> sltConstructBufferObject(kmva::cAbstractNodeUI& node);

    /// The buffer of node name of the document model.
    cAbstractVM& findBuffer(const kstd::cAsciiString& name) {
        kmva::cAbstractNodeUI* node = mDocData.model().tryFindNode(name, kcs::cComponentAddr(0, 0));
        if (!node)
            cDocumentExceptions::throwNoSuchBuffer(name, mDocData.name());
        return bufferOfNode(*node);
    }

    cDocData mDocData;
    cDocument* mpDocument;
    kcs::cModuleMgr* mpModuleMgr;
    kcs::cAbstractComponent* mpComponent;
    std::unique_ptr<cHostJobCtrl> maprJobCtrl;
    std::unique_ptr<ksl::cKSLScript> mapScript;
    cMVA2KSLBinding* mpMVABinding = nullptr;
    /// The script's device binding (the script's); null without script.
    cProgUnitKSLBinding* mpProgUnitBinding = nullptr;
    /// The address of the device's component, which the script's ed() names.
    kcs::cComponentAddr mDeviceAddress;
    /// The type and serial of the document's device: the same device when it comes back.
    kstd::cAsciiString mDeviceType;
    kstd::cAsciiString mDeviceSerial;
    std::unique_ptr<cDocumentScriptFunctions> mapScriptFunctions;
    std::unique_ptr<cDocumentExport> mapExport;
    /// The forms the document's script deployed that still exist (not owned).
    std::vector<kmva::cDVFormBase*> mForms;
    /// Set by close: nothing is asked any more.
    bool mClosing = false;

private:
    void planManageScript() {
        (void)kpi::schedule(krmi::slotCall(*this, &cImpl::sltManageDocumentScript), 0,
                            "manage document script");
    }
};

void cDocument::cImpl::startScript(const kstd::tConstArrayRef<char>& text,
                                   const kucs::cString& folder, const kucs::cString& fileName) {
    stopScript();
    auto script = std::make_unique<ksl::cKSLScript>("Document Script");
    script->sigFinished.connect(krmi::slotCall(*this, &cImpl::sltScriptFinished), 1);
    script->sigError.connect(krmi::slotCall(*this, &cImpl::sltScriptError), 1);
    script->sigPaused.connect(krmi::slotCall(*this, &cImpl::sltScriptPaused), 1);
    try {
        cAbstractKovApp& application = app();
        kmva::cAbstractNodeUI& found = application.dataViewMgr().findNode(
            kmva::cDMDataModelDescriptor("currentProgUnit", "progUnit"),
            application.globalKMVArgList());
        tProgUnitNode device(found);
        const cProgUnit& unit = *device.value();
        if (!unit.component())
            kstd::cSTDExceptions::throwAssertionFailed("unit.component()", __FILE_NAME__, __LINE__);
        debugLine(cDocumentUnit, __LINE__, "Choosing document for current progunit: ", unit.name(),
                  " / ", unit.component()->address().toString());

        maprJobCtrl = std::make_unique<cHostJobCtrl>(device, *mpModuleMgr, *mpDocument);
        mapScriptFunctions->sigStartBufferFetch.connect(
            krmi::slotCall(*maprJobCtrl, &cHostJobCtrl::sltRsStartBufferFetch), 1);
        mapScriptFunctions->sigStartParamFetch.connect(
            krmi::slotCall(*maprJobCtrl, &cHostJobCtrl::sltRsStartParamFetch), 1);
        mDeviceAddress = unit.component()->address();
        mDeviceType = unit.name();
        mDeviceSerial = unit.idString();

        auto* mva =
            new cMVA2KSLBinding(*mpComponent, application.dataViewMgr(), application.liLocale(),
                                mDocData.argList(), mDocData.model());
        script->registerBinding(kstd::tAutoPtr<ksl::cAbstractBinding>(mva));
        script->registerBinding(kstd::tAutoPtr<ksl::cAbstractBinding>(new cDocMgrKSLBinding(
            *mapScriptFunctions, mDeviceAddress, *mva, mDocData.searchPaths())));
        auto* deviceBinding = new cProgUnitKSLBinding(device);
        script->registerBinding(kstd::tAutoPtr<ksl::cAbstractBinding>(deviceBinding));
        mDocData.searchPaths().addPath(".");
        mDocData.searchPaths().addPath(folder);
        script->registerBinding(kstd::tAutoPtr<ksl::cAbstractBinding>(
            new cKSLKovCoreBinding(*mpComponent, mDocData.searchPaths())));
        script->reset(text);
        addSearchFolders(folder, *mva, script->interpreter());

        cMVA2KSL& core = mva->mva2ksl();
        core.sigFormCreated.connect(krmi::slotCall(*this, &cImpl::sltFormCreated), 1);
        core.sigExitRequest.connect(krmi::slotCall(*this, &cImpl::sltExitRequest), 1);
        core.sigTryConstructOnDemand.connect(
            krmi::slotCall(*this, &cImpl::sltConstructBufferObject), 1);

        kmva::cDMDataModel& model = core.rootModel();
        kio::cPath relative(kio::cFileInfo(folder).path(), true);
        relative.makeRelative(kio::cPath(mDocData.dbRoot(), true));
        setScriptGlobal(model, "relDocumentScriptPath", relative.path());
        setScriptGlobal(model, "scriptFileName", fileName);
        setScriptGlobal(model, "docId", kucs::cString(mDocData.uniqueId(), '?'));
        bool listed = false;
        for (const kmva::cAbstractNodeUI* n : model.lstNodes())
            listed = listed || n == &found;
        if (!listed) // a restart finds it there already
            model.addNode(found);

        mapScript = std::move(script);
        mpMVABinding = mva;
        mpProgUnitBinding = deviceBinding;
        watchDeviceList();
        mapScript->schedule(kpi::system().workQueue);
    } catch (const kstd::cRuntimeException& e) {
        cDocumentExceptions::throwUnableToStartScript(e);
    }
}

void cDocument::cImpl::addSearchFolders(const kucs::cString& folder, cMVA2KSLBinding& mva,
                                        ksl::cInterpreter& interpreter) {
    kio::cSearchPaths& forms = mva.uiSearchPaths();
    kio::cSearchPaths& includes = interpreter.globalIncludeSearchPaths();
    forms.addPath(folder);
    includes.addPath(folder);
    interpreter.localIncludeSearchPaths().addPath(folder);
    const kucs::cString& root = mDocData.dbRoot();
    const std::string rootTail = withSlash(root);
    kio::cPath p(folder, true);
    for (int i = 0; i < 5; ++i) {
        p.cd("..");
        p.fixup();
        const kucs::cString t = p.path();
        // Scripts, includes and forms never come from above the database root.
        if (!insideRoot(t, root))
            break;
        debugLine(cDocumentUnit, __LINE__, "  * Adding path: ", t.ascii('?'));
        forms.addPath(t);
        mDocData.searchPaths().addPath(t);
        includes.addPath(t);
        if (endsWith(withSlash(t), rootTail))
            break;
    }
    kio::cPath shared(root, true);
    shared.cd("shared");
    shared.fixup();
    shared.makeAbsolute(kio::cPath());
    forms.addPath(shared.path());
    mDocData.searchPaths().addPath(shared.path());
    includes.addPath(shared.path());
}

void cDocument::cImpl::stopScript() {
    if (!mapScript)
        return;
    debugLine(cDocumentUnit, __LINE__, "cDocumentImpl: stop script...");
    mapScript->stop();
    mapScript.reset();
    mpMVABinding = nullptr;
    mpProgUnitBinding = nullptr;
    mpDocument->sigScriptStopped();
}

void cDocument::cImpl::takeDevice(kmva::cAbstractNodeUI& node) {
    const tProgUnitNode view(node);
    const cProgUnit& unit = *view.value();
    const bool again = unit.name() == mDeviceType && unit.idString() == mDeviceSerial;
    if (mpProgUnitBinding)
        mpProgUnitBinding->rebind(node);
    if (unit.component())
        mDeviceAddress = unit.component()->address();
    mDeviceType = unit.name();
    mDeviceSerial = unit.idString();
    if (mpMVABinding) {
        kmva::cDMDataModel& model = mpMVABinding->mva2ksl().rootModel();
        bool listed = false;
        for (const kmva::cAbstractNodeUI* n : model.lstNodes())
            listed = listed || n == &node;
        if (!listed)
            model.addNode(node);
    }
    // The script hears of the device (an injected call, run later) once everything serves it.
    maprJobCtrl->rebind(node);
    kucs::cLIMessage text;
    text << (again ? "$KTR$The document %document% took the device %device% again."
                   : "$KTR$The document %document% took the device %device%.")
         << mpDocument->title() << shownName(unit);
    cLoggerHandlerModelNode(*mpModuleMgr).writeMessage("message", text);
}

void cDocument::cImpl::takeCurrentDevice(const kucs::cString& types) {
    if (!maprJobCtrl)
        cDocumentExceptions::throwNoCurrentDevice();
    kmva::cAbstractNodeUI* const found = app().dataViewMgr().tryFindNode(
        kmva::cDMDataModelDescriptor("currentProgUnit", "progUnit"), app().globalKMVArgList());
    auto* const current = dynamic_cast<tProgUnitNode*>(found);
    if (!current || !current->isValid() || !current->value())
        cDocumentExceptions::throwNoCurrentDevice();
    const cProgUnit& unit = *current->value();
    if (unit.isGone())
        cDocumentExceptions::throwCurrentDeviceLost(shownName(unit));
    if (!servesAsType(types, unit.name()))
        cDocumentExceptions::throwDeviceCannotServe(shownName(unit), mpDocument->title(), types);
    if (maprJobCtrl->hasDevice())
        cDocumentExceptions::throwDeviceStillThere(mpDocument->title(),
                                                   shownName(*maprJobCtrl->progUnitNode().value()));
    takeDevice(*found);
}

void cDocument::cImpl::watchDeviceList() {
    kmva::cDMDataModel* const list = app().dataViewMgr().tryResolveParameter(
        "ProgUnitMgr.ProgUnitList", app().globalKMVArgList());
    if (!list)
        return;
    list->sigElementRegistered().disconnect(*this);
    list->sigElementRegistered().connect(krmi::slotCall(*this, &cImpl::sltDeviceListed), 1);
}

piVoid cDocument::cImpl::sltDeviceListed(const kmva::cDMDataModel&, kmva::cAbstractNodeUI& node) {
    if (!maprJobCtrl || maprJobCtrl->hasDevice())
        return {};
    const auto* const listed = dynamic_cast<const tProgUnitNode*>(&node);
    if (!listed || !listed->isValid() || !listed->value())
        return {};
    const cProgUnit& unit = *listed->value();
    // Taken once the device manager has accepted it wholly.
    if (unit.name() == mDeviceType && unit.idString() == mDeviceSerial)
        (void)kpi::schedule(krmi::slotCall(*this, &cImpl::sltTakeDeviceAgain), 0,
                            "take the device again");
    return {};
}

piVoid cDocument::cImpl::sltTakeDeviceAgain() {
    if (!maprJobCtrl || maprJobCtrl->hasDevice())
        return {};
    kmva::cDMDataModel* const list = app().dataViewMgr().tryResolveParameter(
        "ProgUnitMgr.ProgUnitList", app().globalKMVArgList());
    if (!list)
        return {};
    for (kmva::cAbstractNodeUI* node : list->lstNodes()) {
        const auto* const listed = dynamic_cast<const tProgUnitNode*>(node);
        if (!listed || !listed->isValid() || !listed->value())
            continue;
        const cProgUnit& unit = *listed->value();
        if (unit.isGone() || !unit.component() || unit.name() != mDeviceType ||
            unit.idString() != mDeviceSerial)
            continue;
        try {
            takeDevice(*node);
        } catch (const kstd::cAbstractException& e) {
            app().sigException(e);
        }
        break;
    }
    return {};
}

void cDocument::cImpl::manageDocumentScript() {
    debugLine(cDocumentUnit, __LINE__, "=== lcDocHub - managing document script ===");
    if (!mapScript) {
        stopScript();
        return;
    }
    if (!mapScript->isFinished() && !mapScript->isError())
        return; // restarted meanwhile
    kmva::cDVDataViewArgList& args = app().globalKMVArgList();
    const kmva::cDVDataViewArgList::cArgument* current = args.tryFindParameter("thisDocument");
    if (current && current->hasDM() == &mDocData.model()) {
        debugLine(cDocumentUnit, __LINE__, "Unsetting thisDocument");
        args.changeParameter("thisDocument", kcs::cComponentAddr(0, 0), kstd::cAsciiString());
    }
    debugLine(cDocumentUnit, __LINE__, "cDocumentImpl - script finished.");
    stopScript();
}

kstd::tSharedObject<ksl::cAbstractObject>
cDocument::cImpl::sltConstructBufferObject(kmva::cAbstractNodeUI& node) {
    const kstd::cAsciiString type = node.typeName();
    ksl::cTypeManager& typeMgr = mapScript->interpreter().typeMgr();
    cMVA2KSL& core = mpMVABinding->mva2ksl();
    cAbstractKVSObject* object = nullptr;
    if (type == "cVMMLogical")
        object = new cKVSVMMLogicalObject(typeMgr, core, node);
    else if (type == "cVMMPhysical")
        object = new cKVSVMMPhysicalObject(typeMgr, core, node);
    else
        cDocumentExceptions::throwUnsupportedElement(type, node.name());
    object->setNoKVSNoExactCopy(true);
    return kstd::tSharedObject<ksl::cAbstractObject>(object);
}

cDocument::cDocument(kcs::cModuleMgr& moduleMgr, kcs::cAbstractComponent& component,
                     kmva::cDMDataModel& managerModel, const kucs::cString& dbRoot,
                     const kstd::cAsciiString& key) {
    sigScriptPaused.setInvocationBehavior(krmi::cAbstractSignal::IgnoreIfUnconnected);
    sigScriptStopped.setInvocationBehavior(krmi::cAbstractSignal::IgnoreIfUnconnected);
    mpImpl = std::make_unique<cImpl>(*this, dbRoot, key, moduleMgr, component, managerModel);
    mpImpl->mapExport = std::make_unique<cDocumentExport>(*this);
    mpImpl->mDocData.buffers().setDocumentTitle([this] { return title(); });
}

cDocument::~cDocument() {
    mpImpl->close();
    mpImpl.reset();
}

tDocumentFactory cDocument::factory() {
    return [](kcs::cModuleMgr& mgr, cComponent& component, kmva::cDMDataModel& model,
              const kucs::cString& root, const kstd::cAsciiString& key) {
        return kstd::tAutoPtr<cAbstractDocument>(new cDocument(mgr, component, model, root, key));
    };
}

const kstd::cAsciiString& cDocument::key() const { return mpImpl->mDocData.name(); }
kstd::cAsciiString cDocument::uniqueId() const { return mpImpl->mDocData.uniqueId(); }
kstd::cAsciiString cDocument::modelPath() const { return mpImpl->mDocData.modelPath(); }
bool cDocument::mayClose() { return mpImpl->mDocData.buffers().confirmDrop(title()); }

kucs::cString cDocument::title() const {
    kucs::cString text = baseTitle();
    if (mTitleNumber > 1) {
        text += kucs::cString(" (");
        text += kucs::cString(std::to_string(mTitleNumber).c_str());
        text += kucs::cString(")");
    }
    return text;
}

kucs::cString cDocument::baseTitle() const {
    return cDocData::chipTitleOf(mpImpl->mDocData.scriptFile(), mpImpl->mDocData.dbRoot());
}

void cDocument::setScriptLocation(const kucs::cString& folder, const kucs::cString& file) {
    mpImpl->mDocData.setScriptLocation(folder, file);
}

void cDocument::startScript(const kstd::tArray<char, kstd::tArrayByteLevelTraits<char>>& text,
                            const kucs::cString& folder, const kucs::cString& fileName) {
    mpImpl->startScript(kstd::tConstArrayRef<char>(text, 0, text.length()), folder, fileName);
}

bool cDocument::hasScript() const { return mpImpl->mapScript != nullptr; }

std::int64_t cDocument::scriptState() const {
    if (!mpImpl->mapScript)
        return NoScript;
    return mpImpl->mapScript->hasPaused() ? ScriptPaused : ScriptRunning;
}

kucs::cString cDocument::edPath() const {
    const kstd::tSharedObject<cProgUnit>& device =
        const_cast<cDocument*>(this)->progUnitNode().value();
    return kucs::cString((*device).model().name(), '?');
}

void cDocument::ctrlTasks(const kucs::cString& whichTask, const kucs::cString& action) {
    if (whichTask != kucs::cString("all") && whichTask != kucs::cString("ResourceHandler"))
        return;
    if (!mpImpl->maprJobCtrl)
        kstd::cSTDExceptions::throwAssertionFailed("maprJobCtrl", __FILE_NAME__, __LINE__);
    if (action == kucs::cString("cancel"))
        mpImpl->maprJobCtrl->cancel();
}

kmva::cDMDataModel& cDocument::dataModel() { return mpImpl->mDocData.model(); }

cJobResource cDocument::resource(const kstd::cAsciiString& name) {
    const cKslResourceData& record = *mpImpl->mDocData.resource(name);
    return cJobResource{record.kind(), record.typeName(), record.object()};
}

kucs::cString cDocument::resourceFilePath(const kstd::cAsciiString& name) {
    return mpImpl->mDocData.resourceFilePath(*mpImpl->mDocData.resource(name));
}

cAbstractVM& cDocument::bufferOf(ksl::cAbstractObject& object) {
    return cDocData::bufferOf(object);
}

ksl::cInterpreter* cDocument::scriptInterpreter() { return interpreter(); }

cHostJobDocument::tResourceRequestSignal& cDocument::resourceRequestSignal() {
    auto* manager = dynamic_cast<cComponent*>(mpImpl->mpComponent);
    if (!manager)
        kstd::cSTDExceptions::throwAssertionFailed("manager", __FILE_NAME__, __LINE__);
    return manager->sigResourceRequest;
}

kcs::cAbstractComponent& cDocument::component() noexcept { return *mpImpl->mpComponent; }
kcs::cModuleMgr& cDocument::moduleMgr() noexcept { return *mpImpl->mpModuleMgr; }
cDocData& cDocument::docData() noexcept { return mpImpl->mDocData; }
const cDocData& cDocument::docData() const noexcept { return mpImpl->mDocData; }

tProgUnitNode& cDocument::progUnitNode() {
    if (!mpImpl->maprJobCtrl)
        kstd::cSTDExceptions::throwAssertionFailed("maprJobCtrl.get() != 0", __FILE_NAME__, __LINE__);
    return mpImpl->maprJobCtrl->progUnitNode();
}

cHostJobCtrl* cDocument::hostJobCtrl() noexcept { return mpImpl->maprJobCtrl.get(); }
void cDocument::takeCurrentDevice(const kucs::cString& types) {
    mpImpl->takeCurrentDevice(types);
}
bool cDocument::isScriptStopped() const noexcept { return !mpImpl->mapScript; }

ksl::cInterpreter* cDocument::interpreter() noexcept {
    // A script that ran to its end has released its interpreter already.
    ksl::cKSLScript* script = mpImpl->mapScript.get();
    return script && !script->isFinished() ? &script->interpreter() : nullptr;
}

void cDocument::saveBuffer(const kstd::cAsciiString& buffer, const kucs::cString& file,
                           std::uint32_t index) {
    cAbstractVM& vm = mpImpl->findBuffer(buffer);
    kstd::tAutoPtr<cVMMAbstractFile> format = createFileFormat(file, index);
    if (!format)
        cDocHubExceptions::throwNoFileFormat(index);
    saveBufferToFile(file, *format, vm, index, 0, 0);
}

void cDocument::loadBuffer(const kstd::cAsciiString& buffer, const kucs::cString& file,
                           std::uint32_t index) {
    cAbstractVM& vm = mpImpl->findBuffer(buffer);
    kstd::tAutoPtr<cVMMAbstractFile> format = createFileFormat(file, index);
    if (!format)
        cDocHubExceptions::throwNoFileFormat(index);
    loadBufferFromFile(file, *format, index, vm);
}

void cDocument::startExport(const kucs::cString& fileName, kstd::tAutoPtr<cPrjMultiStep> steps) {
    mpImpl->mapExport->startExport(fileName, steps);
}

bool cDocument::exportStatus(std::int64_t& percent, kucs::cLIMessage& message) {
    return mpImpl->mapExport->exportStatus(percent, message);
}

cDocumentExport& cDocument::projectExport() noexcept { return *mpImpl->mapExport; }

void cDocument::dropExport() { mpImpl->mapExport->dropExport(); }

} // namespace kdoc
