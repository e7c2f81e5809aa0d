// The Qt data-view manager: the view plug-in registry, the form root and the form paths.
#include "kovqt4/src/q4assist/q4kmv/ckq4kmvdataviewmgr.h"

#include "kov_core/io/cfs.h"
#include "kov_core/io/cpath.h"
#include "kov_core/io/csearchpaths.h"
#include "kov_core/kce/ccoreextensionmgr.h"
#include "kov_core/kcs/cmodulemgr.h"
#include "kov_core/kcs/cpluginguard.h"
#include "kov_core/pi/csystem.h"
#include "kov_core/sa/cabstractdeserializer.h"
#include "kovqt4/src/q4assist/ckq4exceptions.h"
#include "kovqt4/src/q4assist/ckq4nameindex.h"
#include "kovqt4/src/q4assist/q4kmv/ckq4kmvabstractmvitemfactory.h"
#include "kovqt4/src/q4assist/q4kmv/cq4kmvabstractappbinding.h"
#include "kovqt4/src/q4assist/q4kmv/cquidataviewitemextension.h"

/// The registered factories by element type.
class cKQ4KMVDataViewMgr::cIndex : public tKQ4NameIndex<cKQ4KMVAbstractMVItemFactory> {};

cKQ4KMVDataViewMgr::cKQ4KMVDataViewMgr(kcs::cModuleMgr& mgr, const kcs::cComponentAddr& address,
                                       cQ4KMVAbstractAppBinding& binding)
    : kmva::cDVAbstractDataViewMgr(mgr, address), mBinding(binding),
      mpIndex(std::make_unique<cIndex>()) {
    mExtensions.setGuardMode(kstd::tPtrList<cQUIDataViewItemExtension>::DeleteObject);
}

cKQ4KMVDataViewMgr::~cKQ4KMVDataViewMgr() {
    removeAllModelViews();
    mPlugInMgr.unloadAll();
    mFormRoot = kucs::cString();
    mpIndex.reset();
    mExtensions.clear();
}

void cKQ4KMVDataViewMgr::setUIRootPath(const kucs::cString& text) {
    kio::cPath path(text, true);
    path.makeAbsolute(kio::cPath());
    mFormRoot = path.path();
}

kucs::cString cKQ4KMVDataViewMgr::uiFormPath(const kucs::cString& name,
                                             const kio::cSearchPaths* paths) const {
    if (kio::cPath::isAbsolute(name))
        return name;
    kucs::cString candidate(mFormRoot);
    candidate.append(name);
    if (kpi::system().fileSystem.exists(candidate, true, nullptr, kio::cFileInfoFlags::LastWrite))
        return candidate;
    if (paths != nullptr) {
        kucs::cString found = paths->tryFindFile(name, kio::cSearchPaths::File);
        if (found.length() != 0)
            return found;
    }
    return candidate;
}

bool cKQ4KMVDataViewMgr::formExists(const kucs::cString& file) {
    return kpi::system().fileSystem.exists(uiFormPath(file, nullptr), true, nullptr,
                                           kio::cFileInfoFlags::LastWrite);
}

kstd::tAutoPtr<ksa::cAbstractDeserializer>
cKQ4KMVDataViewMgr::openForm(const kucs::cString& name, const kio::cSearchPaths* paths) const {
    return moduleMgr().coreExtensions().createDeserializer("XML-Config", uiFormPath(name, paths));
}

void cKQ4KMVDataViewMgr::loadDataViewElement(const kucs::cString& file,
                                             ksa::cReferenceFrame& arguments) {
    if (!tryLoadDataViewElement(file, arguments))
        cKQ4Exceptions::throwExtensionLoaded(file);
}

bool cKQ4KMVDataViewMgr::tryLoadDataViewElement(const kucs::cString& file,
                                                ksa::cReferenceFrame& arguments) {
    kstd::tAutoPtr<kcs::cPlugInGuard> guard = mPlugInMgr.loadPlugIn(file, arguments);
    kcs::cAbstractPlugIn* const plugIn = guard->plugIn();
    auto* const factory = dynamic_cast<cKQ4KMVAbstractMVItemFactory*>(plugIn);
    // A plug-in that claims the type name without being a factory is refused as well.
    if (factory == nullptr ||
        plugIn->pluginTypeName() != cKQ4KMVAbstractMVItemFactory::itemFactoryPugInTypeName())
        cKQ4Exceptions::throwNotAnExtension(file);
    const kstd::cAsciiString key = factory->elementTypeName();
    if (mpIndex->find(key) != nullptr)
        return false;
    registerExtension(
        kstd::tAutoPtr<cQUIDataViewItemExtension>(new cQUIDataViewItemExtension(guard, *factory)),
        key);
    return true;
}

void cKQ4KMVDataViewMgr::addStaticPlugin(kstd::tAutoPtr<cKQ4KMVAbstractMVItemFactory> factory) {
    const kstd::cAsciiString key = factory->elementTypeName();
    if (mpIndex->find(key) != nullptr)
        cKQ4Exceptions::throwExtensionLoaded(kucs::cString(key, '?'));
    registerExtension(
        kstd::tAutoPtr<cQUIDataViewItemExtension>(new cQUIDataViewItemExtension(factory)), key);
}

void cKQ4KMVDataViewMgr::registerExtension(kstd::tAutoPtr<cQUIDataViewItemExtension> extension,
                                           const kstd::cAsciiString& key) {
    const cKQ4KMVAbstractMVItemFactory& factory = extension->factory();
    mpIndex->add(key, factory);
    try {
        (void)mExtensions.guardedInsert(mExtensions.end(), extension);
    } catch (...) {
        mpIndex->remove(key);
        throw;
    }
}

const cKQ4KMVAbstractMVItemFactory&
cKQ4KMVDataViewMgr::dataViewElementExtension(const kstd::cAsciiString& type) const {
    const cKQ4KMVAbstractMVItemFactory* const factory = mpIndex->find(type);
    if (factory == nullptr)
        cKQ4Exceptions::throwExtensionNotFound(type);
    return *factory;
}
