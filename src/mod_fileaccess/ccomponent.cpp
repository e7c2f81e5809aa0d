// The file-system access component: its nine slots.
#include "mod_fileaccess/ccomponent.h"

#include "kov_core/io/cdir.h"
#include "kov_core/io/cdirinfo.h"
#include "kov_core/io/cfileinfo.h"
#include "kov_core/io/wholefile.h"
#include "kov_core/rmi/tdirectslotcall.h"
#include "kov_core/sa/ccontext.h"
#include "kov_core/sa/cserializebinary.h"
#include "kov_core/sa/filereplace.h"
#include "kov_core/std/bytearrayserialization.h"
#include "kov_core/std/cabstractexception.h"

namespace kfileops {

namespace {

/// The kind flags of the entry at path; throws what the file layer throws for it.
std::int64_t kindOf(const kucs::cString& path) {
    const kio::cFileInfo info(path);
    std::int64_t flags = 0;
    if (info.isDeadSymLink())
        flags = cComponent::cKindLink; // no target to ask about
    else if (info.isFile(true))
        flags = cComponent::cKindFile;
    else if (info.isDir(true))
        flags = cComponent::cKindDirectory;
    else if (info.isSymLink())
        flags = cComponent::cKindLink;
    const kucs::cString name = info.fileName();
    if (!name.empty() && name[0] == '.')
        flags |= cComponent::cKindHidden;
    return flags;
}

} // namespace

cComponent::cComponent(kcs::cModuleMgr& mgr, ksa::cReferenceFrame& frame)
    : kcs::cAbstractComponent(mgr, frame) {
    moduleInfo().setName("BasicFileOpsAccess");
    moduleInfo().setAuthor("Kov");
    moduleInfo().setDescription("Basic filesystem operations.");
    krmi::cDirectSlotCall3<cComponent, piVoid, const kucs::cString&, tBytes&, std::int64_t>(
        *this, &cComponent::getFileList)
        .exportSlot("getFileList", "");
    krmi::cDirectSlotCall2<cComponent, piVoid, const kucs::cString&, tBytes&>(*this,
                                                                              &cComponent::loadFile)
        .exportSlot("loadFile", "");
    krmi::cDirectSlotCall2<cComponent, piVoid, const kucs::cString&, tBytes&>(*this,
                                                                              &cComponent::saveFile)
        .exportSlot("saveFile", "");
    using tPathCall = krmi::cDirectSlotCall1<cComponent, kucs::cString, const kucs::cString&>;
    tPathCall(*this, &cComponent::getFileName).exportSlot("getFileName", "");
    tPathCall(*this, &cComponent::getFileBaseName).exportSlot("getFileBaseName", "");
    tPathCall(*this, &cComponent::getFilePath).exportSlot("getFilePath", "");
    tPathCall(*this, &cComponent::getFileExt).exportSlot("getFileExt", "");
    using tTestCall = krmi::cDirectSlotCall1<cComponent, bool, const kucs::cString&>;
    tTestCall(*this, &cComponent::isFile).exportSlot("isFile", "");
    tTestCall(*this, &cComponent::isDir).exportSlot("isDir", "");
}

cComponent::~cComponent() = default;

bool cComponent::explicitLocal() const { return true; }

piVoid cComponent::getFileList(const kucs::cString& folder, tBytes& result, std::int64_t mask) {
    ksa::cSerializeBinary s;
    {
        ksa::cContext list(s.newContext("unknown"));
        for (kio::cDir dir(folder, 3); !dir.isEnd(); dir.setNext()) {
            const kucs::cString path = dir.element();
            std::int64_t flags = 0;
            kucs::cString fullPath;
            try {
                flags = kindOf(path);
                fullPath = kio::cFileInfo(path).fullPath();
            } catch (const kstd::cAbstractException&) {
                continue; // an entry that went away or cannot be examined is left out
            }
            if ((flags & mask) != flags)
                continue;
            s.store(fullPath);
            s.store(flags);
        }
        list.release();
    }
    s.swapData(result);
    return {};
}

piVoid cComponent::loadFile(const kucs::cString& file, tBytes& data) {
    kio::tFileBytes bytes = kio::readWholeFile(file);
    data.swap(bytes);
    return {};
}

piVoid cComponent::saveFile(const kucs::cString& file, tBytes& data) {
    ksa::writeFileReplacing(file, data);
    return {};
}

kucs::cString cComponent::getFileName(const kucs::cString& path) {
    return kio::cFileInfo(path).fileName();
}

kucs::cString cComponent::getFileBaseName(const kucs::cString& path) {
    return kio::cFileInfo(path).fileBaseName();
}

kucs::cString cComponent::getFilePath(const kucs::cString& path) {
    return kio::cFileInfo(path).path();
}

kucs::cString cComponent::getFileExt(const kucs::cString& path) {
    return kio::cFileInfo(path).fileExtension();
}

bool cComponent::isFile(const kucs::cString& path) { return kio::cFileInfo(path).isFile(true); }

bool cComponent::isDir(const kucs::cString& path) { return kio::cFileInfo(path).isDir(true); }

} // namespace kfileops
