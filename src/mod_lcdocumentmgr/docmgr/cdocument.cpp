// The document handle and its implementation: document data, host job control, the
// document script and its bindings, forms and buffer objects of the script.
#include "cdocument.h"

#include "ccomponent.h"
#include "cdocdata.h"
#include "kov_app/cabstractkovapp.h"
#include "kov_core/kcs/cabstractcomponent.h"
#include "kov_core/kcs/cmodulemgr.h"
#include "kov_core/rmi/cconnectable.h"

namespace kdoc {

/// Everything of a document; lives exactly as long as its handle.
class cDocument::cImpl : public krmi::cConnectable {
public:
    cImpl(cDocument& document, const kucs::cString& dbRoot, const kstd::cAsciiString& key,
          kcs::cModuleMgr& moduleMgr, kcs::cAbstractComponent& component,
          kmva::cDMDataModel& managerModel)
        : mDocData(key, managerModel, dbRoot, &moduleMgr.app().liLocale(),
                   &moduleMgr.app().dataViewMgr()),
          mpDocument(&document), mpModuleMgr(&moduleMgr), mpComponent(&component) {}

    cDocData mDocData;
    cDocument* mpDocument;
    kcs::cModuleMgr* mpModuleMgr;
    kcs::cAbstractComponent* mpComponent;
};

cDocument::cDocument(kcs::cModuleMgr& moduleMgr, kcs::cAbstractComponent& component,
                     kmva::cDMDataModel& managerModel, const kucs::cString& dbRoot,
                     const kstd::cAsciiString& key) {
    sigScriptPaused.setInvocationBehavior(krmi::cAbstractSignal::IgnoreIfUnconnected);
    sigScriptStopped.setInvocationBehavior(krmi::cAbstractSignal::IgnoreIfUnconnected);
    mpImpl = std::make_unique<cImpl>(*this, dbRoot, key, moduleMgr, component, managerModel);
}

cDocument::~cDocument() = default;

tDocumentFactory cDocument::factory() {
    return [](kcs::cModuleMgr& mgr, cComponent& component, kmva::cDMDataModel& model,
              const kucs::cString& root, const kstd::cAsciiString& key) {
        return kstd::tAutoPtr<cAbstractDocument>(
            new cDocument(mgr, component, model, root, key));
    };
}

const kstd::cAsciiString& cDocument::key() const { return mpImpl->mDocData.name(); }
kstd::cAsciiString cDocument::uniqueId() const { return mpImpl->mDocData.uniqueId(); }
kstd::cAsciiString cDocument::modelPath() const { return mpImpl->mDocData.modelPath(); }
void cDocument::setScriptLocation(const kucs::cString& folder, const kucs::cString& file) {
    mpImpl->mDocData.setScriptLocation(folder, file);
}
void cDocument::startScript(const kstd::tArray<char, kstd::tArrayByteLevelTraits<char>>&,
                            const kucs::cString&, const kucs::cString&) {}
bool cDocument::hasScript() const { return false; }
std::int64_t cDocument::scriptState() const { return NoScript; }
kucs::cString cDocument::edPath() const { return {}; }
void cDocument::ctrlTasks(const kucs::cString&, const kucs::cString&) {}
kcs::cAbstractComponent& cDocument::component() noexcept { return *mpImpl->mpComponent; }
kcs::cModuleMgr& cDocument::moduleMgr() noexcept { return *mpImpl->mpModuleMgr; }
cDocData& cDocument::docData() noexcept { return mpImpl->mDocData; }
const cDocData& cDocument::docData() const noexcept { return mpImpl->mDocData; }
cHostJobCtrl* cDocument::hostJobCtrl() noexcept { return nullptr; }
bool cDocument::isScriptStopped() const noexcept { return true; }
ksl::cInterpreter* cDocument::interpreter() noexcept { return nullptr; }
void cDocument::saveBuffer(const kstd::cAsciiString&, const kucs::cString&, std::uint32_t) {}
void cDocument::loadBuffer(const kstd::cAsciiString&, const kucs::cString&, std::uint32_t) {}

} // namespace kdoc
