// The application configuration: items, the document form and the refresh of the stored
// settings from the running modules.
#include "kov_app/ckovappconfig.h"

#include "kov_app/ckovroot.h"
#include "kov_core/kcs/cabstractcomponent.h"
#include "kov_core/kcs/ccomponentaddr.h"
#include "kov_core/kcs/cmodulemgr.h"
#include "kov_core/sa/cabstractdeserializer.h"
#include "kov_core/sa/cabstractserializer.h"
#include "kov_core/sa/ccontext.h"
#include "kov_core/sa/cdeserializebinary.h"
#include "kov_core/sa/cserializebinary.h"
#include "kov_core/std/tautoptr.h"

#include <utility>

namespace {

using tByteArray = cKovAppConfig::tByteArray;

/// A copy of blob with a pool fitted to its length. A serializer's array grows in sectors of
/// 256 KB, and every copy of it would keep that sector size.
tByteArray compact(const tByteArray& blob) {
    return blob.empty() ? tByteArray() : tByteArray(blob.data(), blob.length());
}

/// Writes blob (binary-serialized) into s value by value, labels and contexts included.
void replay(const tByteArray& blob, ksa::cAbstractSerializer& s) {
    ksa::cDeserializeBinary reader{ksa::cDeserializeBinary::tConstByteRef(blob, 0)};
    reader.setPreferNoLabels(false);
    reader.reserialize(s);
}

/// Writes the label name and a context "ModuleSpecific" holding blob.
void storeBlobContext(const char* name, const tByteArray& blob, ksa::cAbstractSerializer& s) {
    s.newLabel(name);
    ksa::cContext context(s.newContext("ModuleSpecific"));
    replay(blob, s);
    context.release();
}

/// The rest of the current context of d, binary-serialized with labels.
tByteArray captureContext(ksa::cAbstractDeserializer& d) {
    ksa::cSerializeBinary writer;
    writer.setPreferNoLabels(false);
    d.reserialize(writer);
    tByteArray blob;
    writer.swapData(blob);
    return compact(blob);
}

/// Enters the context that follows the current label (of type typeName; null: any) and
/// captures it.
tByteArray loadBlobContext(ksa::cAbstractDeserializer& d, const char* typeName) {
    ksa::cContext context(d.getContext(typeName));
    tByteArray blob = captureContext(d);
    context.release();
    return blob;
}

/// The settings module writes, binary-serialized with labels.
tByteArray settingsOf(const kcs::cAbstractModule& module) {
    ksa::cSerializeBinary writer;
    writer.setPreferNoLabels(false);
    module.storeSettings(writer);
    tByteArray blob;
    writer.swapData(blob);
    return compact(blob);
}

} // namespace

// --- cLoadableItem ---------------------------------------------------------------------------

cKovAppConfig::cLoadableItem::cLoadableItem() = default;

cKovAppConfig::cLoadableItem::cLoadableItem(const kucs::cString& fileName,
                                            const kstd::cAsciiString& moduleContext,
                                            const tByteArray& moduleParameter,
                                            const tByteArray& moduleSettings, LoadableType type,
                                            const kstd::cAsciiString& typeName)
    : mFileName(fileName), mModuleContext(moduleContext),
      mModuleParameter(compact(moduleParameter)), mModuleSettings(compact(moduleSettings)),
      mType(type), mTypeName(typeName) {}

void cKovAppConfig::cLoadableItem::setModuleSettings(const tByteArray& settings) {
    tByteArray copy = compact(settings);
    mModuleSettings.swap(copy);
}

void cKovAppConfig::cLoadableItem::swap(cLoadableItem& other) noexcept {
    std::swap(mSkipLoading, other.mSkipLoading);
    mFileName.swap(other.mFileName);
    mModuleContext.swap(other.mModuleContext);
    mModuleParameter.swap(other.mModuleParameter);
    mModuleSettings.swap(other.mModuleSettings);
    std::swap(mType, other.mType);
    mTypeName.swap(other.mTypeName);
}

const char* cKovAppConfig::cLoadableItem::contextTypeName() const noexcept {
    switch (mType) {
    case Component:
        return "Component";
    case AppComponent:
        return "AppComponent";
    case CoreExtension:
        break;
    }
    return "CoreExtension";
}

// --- cKovAppConfig ---------------------------------------------------------------------------

cKovAppConfig::cKovAppConfig() { mItems.setGuardMode(tItems::DeleteObject); }

cKovAppConfig::cKovAppConfig(const cKovAppConfig& other)
    : mItems(other.mItems), mAppConfig(other.mAppConfig) {}

cKovAppConfig& cKovAppConfig::operator=(const cKovAppConfig& other) {
    if (&other != this) {
        tByteArray settings(other.mAppConfig);
        mItems = other.mItems;
        mAppConfig.swap(settings);
    }
    return *this;
}

cKovAppConfig::~cKovAppConfig() = default;

void cKovAppConfig::clear() {
    mItems.clear();
    mAppConfig.clear();
}

void cKovAppConfig::addLoadable(const kucs::cString& fileName,
                                const kstd::cAsciiString& moduleContext,
                                const tByteArray& moduleParameter, const tByteArray& moduleSettings,
                                LoadableType type, const kstd::cAsciiString& typeName) {
    kstd::tAutoPtr<cLoadableItem> item(new cLoadableItem(fileName, moduleContext, moduleParameter,
                                                         moduleSettings, type, typeName));
    mItems.append(item.get());
    (void)item.release(); // the vector owns it now
}

void cKovAppConfig::setAppConfig(const tByteArray& settings) {
    tByteArray copy = compact(settings);
    mAppConfig.swap(copy);
}

void cKovAppConfig::store(ksa::cAbstractSerializer& s) const {
    {
        ksa::cContext global(s.newContext("Global"));
        s.newLabel("Version");
        s.store(kstd::cAsciiString("v1.0"));
        global.release();
    }
    {
        ksa::cContext startUp(s.newContext("StartUp"));
        ksa::cContext modules(s.newContext("Modules"));
        for (unsigned int i = 0; i < mItems.size(); ++i) {
            const cLoadableItem& item = *mItems[i];
            ksa::cContext context(s.newContext(item.contextTypeName()));
            if (item.skipLoading()) {
                s.newLabel("SkipLoading");
                s.store(true);
            }
            s.newLabel("FileName");
            s.store(item.fileName());
            if (item.type() == Component ||
                (item.type() == AppComponent && !item.moduleContext().empty())) {
                s.newLabel("ModuleContext");
                s.store(item.moduleContext());
            }
            storeBlobContext("ModuleParameter", item.moduleParameter(), s);
            if (item.type() != CoreExtension)
                storeBlobContext("ModuleSettings", item.moduleSettings(), s);
            if (item.type() == AppComponent && !item.typeName().empty()) {
                s.newLabel("Type");
                s.store(item.typeName());
            }
            context.release();
        }
        modules.release();
        startUp.release();
    }
    s.newLabel("Application");
    ksa::cContext application(s.newContext("AppSpecific"));
    replay(mAppConfig, s);
    application.release();
}

void cKovAppConfig::load(ksa::cAbstractDeserializer& d) {
    {
        ksa::cContext global(d.getContext("Global"));
        d.findLabel("Version");
        kstd::cAsciiString version;
        d.load(version);
        global.release();
    }
    {
        ksa::cContext startUp(d.getContext("StartUp"));
        ksa::cContext modules(d.getContext("Modules"));
        while (!d.eoc())
            loadItem(d);
        modules.release();
        startUp.release();
    }
    d.findLabel("Application");
    tByteArray settings = loadBlobContext(d, "AppSpecific");
    mAppConfig.swap(settings);
}

void cKovAppConfig::loadItem(ksa::cAbstractDeserializer& d) {
    const kstd::cAsciiString contextType = d.getNextContextTypeName();
    LoadableType type = CoreExtension;
    if (contextType == "Component")
        type = Component;
    else if (contextType == "AppComponent")
        type = AppComponent;

    ksa::cContext context(d.getContext(nullptr));
    bool skip = false;
    if (d.tryFindLabel("SkipLoading"))
        d.load(skip);
    kucs::cString fileName;
    d.findLabel("FileName");
    d.load(fileName);
    kstd::cAsciiString moduleContext;
    if (type == Component) {
        d.findLabel("ModuleContext");
        d.load(moduleContext);
    } else if (type == AppComponent && d.tryFindLabel("ModuleContext")) {
        d.load(moduleContext);
    }
    tByteArray parameter;
    if (d.tryFindLabel("ModuleParameter"))
        parameter = loadBlobContext(d, nullptr);
    tByteArray settings;
    if (type != CoreExtension && d.tryFindLabel("ModuleSettings"))
        settings = loadBlobContext(d, nullptr);
    kstd::cAsciiString typeName;
    if (type == AppComponent && d.tryFindLabel("Type"))
        d.load(typeName);
    context.release();

    addLoadable(fileName, moduleContext, parameter, settings, type, typeName);
    cLoadableItem& added = *mItems[mItems.size() - 1];
    added.setSkipLoading(skip);
}

void cKovAppConfig::patchConfig(cKovRoot& root) {
    kcs::cModuleMgr& mgr = root.componentMgr();
    for (unsigned int i = 0; i < mItems.size(); ++i) {
        cLoadableItem& item = *mItems[i];
        // A core extension is no component: there is nothing to find by its context.
        if (item.skipLoading() || item.type() == CoreExtension)
            continue;
        item.setModuleSettings(settingsOf(mgr.findComponent(item.moduleContext())));
    }
    tByteArray settings = settingsOf(mgr.findComponent(kcs::cComponentAddr(1, 1)));
    mAppConfig.swap(settings);
}
