// The core-extension manager: loading extension libraries and finding extensions by kind
// and name.
#include "kov_core/kce/ccoreextensionmgr.h"

#include "kov_core/io/cabstractfileinfoimpl.h"
#include "kov_core/io/cfs.h"
#include "kov_core/kce/cabstractendecextension.h"
#include "kov_core/kce/cabstractsaextension.h"
#include "kov_core/kce/ckceexceptions.h"
#include "kov_core/kce/cnetabstractaddressextension.h"
#include "kov_core/kce/net++/cnetabstractaddress.h"
#include "kov_core/kcs/cabstractplugin.h"
#include "kov_core/kcs/ckcsexceptions.h"
#include "kov_core/pi/cabstractclassloader.h"
#include "kov_core/pi/cabstractplatforminfo.h"
#include "kov_core/pi/cplatform.h"
#include "kov_core/pi/csystem.h"
#include "kov_core/sa/cabstractdeserializer.h"
#include "kov_core/sa/cabstractserializer.h"
#include "kov_core/sa/creferenceframe.h"
#include "kov_core/std/casciistring.h"
#include "kov_core/std/cconstcstringref.h"
#include "kov_core/std/tvector.h"
#include "kov_core/ucs/cabstractendec.h"
#include "kov_core/ucs/cstring.h"

namespace kce {

namespace {

/// The label of kind in lookups and errors.
const char* kindLabel(cAbstractCoreExtension::ExtensionType kind) {
    switch (kind) {
    case cAbstractCoreExtension::NetAddress:
        return "netwok address";
    case cAbstractCoreExtension::Serializer:
        return "serializer";
    case cAbstractCoreExtension::EnDec:
        return "Encoder / Decoder";
    }
    return "";
}

/// path as the platform's shared-object file name.
kucs::cString soName(const kucs::cString& path) {
    kucs::cString name(path);
    kpi::cPlatform::createPlatformInfo()->osSpecificSOName(name);
    return name;
}

} // namespace

cCoreExtensionMgr::cCoreExtensionMgr() {
    mPairs.setGuardMode(kstd::tPtrList<cExtensionPair>::DeleteObject);
}

cCoreExtensionMgr::~cCoreExtensionMgr() = default;

void cCoreExtensionMgr::clear() noexcept { mPairs.clear(); }

void cCoreExtensionMgr::add(kstd::tAutoPtr<cAbstractCoreExtension> extension) {
    kstd::tAutoPtr<cExtensionPair> pair(new cExtensionPair(extension));
    mPairs.guardedInsert(mPairs.end(), pair);
}

kcs::cAbstractModule& cCoreExtensionMgr::load(const kucs::cString& path,
                                              ksa::cReferenceFrame& arguments) {
    kstd::tAutoPtr<kpi::cAbstractClassLoader> loader =
        kpi::cPlatform::createClassLoader(soName(path));
    // A failing instance() leaves the count untouched; the loader goes with the auto pointer.
    kstd::tAutoPtr<kcs::cAbstractPlugIn> plugIn(loader->instance(arguments));
    plugIn->setClassLoader(loader.release(), "");
    if (!plugIn->isCoreExtension()) {
        kpi::cAbstractClassLoader* const owner = plugIn->classLoader();
        plugIn.reset();
        delete owner;
        kcs::cKCSExceptions::throwNoCoreExtension(path);
    }
    kcs::cAbstractPlugIn* const result = plugIn.get();
    kstd::tAutoPtr<cExtensionPair> pair(new cExtensionPair(plugIn));
    mPairs.guardedInsert(mPairs.end(), pair);
    return *result;
}

void cCoreExtensionMgr::load(const kucs::cString& path) {
    ksa::cReferenceFrame arguments;
    (void)load(path, arguments);
}

void cCoreExtensionMgr::load(const kstd::cAsciiString& path, ksa::cReferenceFrame& arguments) {
    kucs::cString unicodePath;
    kpi::system().fileSystem.endec().decode(
        kucs::cAbstractEnDec::tConstByteRef(kstd::cConstCStringRef(path.c_str(), path.length()), 0),
        unicodePath);
    (void)load(unicodePath, arguments);
}

bool cCoreExtensionMgr::has(const kucs::cString& path) const {
    return kpi::system().fileSystem.exists(soName(path), true, nullptr,
                                           kio::cFileInfoFlags::LastWrite);
}

const cAbstractCoreExtension*
cCoreExtensionMgr::hasExtension(const kstd::cAsciiString& name) const {
    kstd::cAsciiString upper(name);
    upper.toUpper();
    for (const cExtensionPair* pair : mPairs) {
        if (pair->extension().supports(upper))
            return &pair->extension();
    }
    return nullptr;
}

void cCoreExtensionMgr::provides(cAbstractCoreExtension::ExtensionType kind,
                                 kstd::tVector<kstd::cAsciiString>& names) const {
    for (const cExtensionPair* pair : mPairs) {
        if (pair->extension().extensionType() == kind)
            pair->extension().provides(names);
    }
}

const cAbstractCoreExtension&
cCoreExtensionMgr::find(cAbstractCoreExtension::ExtensionType kind, const kstd::cAsciiString& name,
                        const kstd::cAsciiString& reportedName) const {
    kstd::cAsciiString upper(name);
    upper.toUpper();
    bool kindFound = false;
    for (const cExtensionPair* pair : mPairs) {
        const cAbstractCoreExtension& extension = pair->extension();
        if (extension.extensionType() != kind)
            continue;
        kindFound = true;
        if (extension.supports(upper))
            return extension;
    }
    cKCEExceptions::throwUnsupportedExtension(kindLabel(kind), reportedName, kindFound);
}

kstd::tAutoPtr<cNetAbstractAddress>
cCoreExtensionMgr::createNetAddress(const kstd::cAsciiString& name) const {
    const auto& extension = static_cast<const cNetAbstractAddressExtension&>(
        find(cAbstractCoreExtension::NetAddress, name, name));
    return extension.createAddress(name);
}

kstd::tAutoPtr<ksa::cAbstractSerializer>
cCoreExtensionMgr::createSerializer(const kstd::cAsciiString& name,
                                    const kstd::cAsciiString& argument) const {
    const auto& extension = static_cast<const cAbstractSAExtension&>(
        find(cAbstractCoreExtension::Serializer, name, name));
    return extension.createSerializer(argument);
}

kstd::tAutoPtr<ksa::cAbstractDeserializer>
cCoreExtensionMgr::createDeserializer(const kstd::cAsciiString& name,
                                      const kucs::cString& file) const {
    const auto& extension = static_cast<const cAbstractSAExtension&>(
        find(cAbstractCoreExtension::Serializer, name, name));
    return extension.createDeserializer(file);
}

kstd::tAutoPtr<ksa::cAbstractDeserializer>
cCoreExtensionMgr::createDeserializer(const kstd::cAsciiString& name,
                                      const kstd::tConstArrayRef<char>& data) const {
    const auto& extension = static_cast<const cAbstractSAExtension&>(
        find(cAbstractCoreExtension::Serializer, name, name));
    return extension.createDeserializer(data);
}

kstd::tAutoPtr<kucs::cAbstractEnDec>
cCoreExtensionMgr::createEnDec(const kstd::cAsciiString& name) const {
    kstd::cAsciiString upper(name);
    upper.toUpper();
    const auto& extension = static_cast<const cAbstractEnDecExtension&>(
        find(cAbstractCoreExtension::EnDec, upper, upper));
    return extension.createEnDec(upper);
}

} // namespace kce
