// Format selection, loading and merging of buffer files, and the script function that
// loads a buffer object from a file.
#include "mod_lcdocumentmgr/ckslvmmload.h"

#include "kov_core/io/cfile.h"
#include "kov_core/io/cfileinfo.h"
#include "kov_core/std/cabstractexception.h"
#include "kov_core/std/casciistring.h"
#include "kov_core/ucs/cstring.h"
#include "kov_sl/objects/cabstractobject.h"
#include "kov_sl/types/cabstracttype.h"
#include "lib_vmm/core/cvmmlogical.h"
#include "lib_vmm/core/cvmmphysical.h"
#include "lib_vmmfilesupport/cvmmfileexceptions.h"
#include "lib_vmmfilesupport/kslfilearguments.h"
#include "lib_vmmfilesupport/vmmfilesupportbase.h"
#include "lib_vmmfilesupport/vmmfilesupportbin.h"
#include "lib_vmmfilesupport/vmmfilesupportintel.h"
#include "lib_vmmfilesupport/vmmfilesupportjedec.h"
#include "lib_vmmfilesupport/vmmfilesupportmotorola.h"
#include "lib_vmmfilesupport/vmmfilesupportti.h"
#include "lib_vmmksl/ksltypes/ckvsvmmobjects.h"
#include "lib_vmmksl/ksltypes/cvmuidata.h"
#include "lib_vmmmva/cdmvmmlogical.h"
#include "lib_vmmmva/cdmvmmphysical.h"
#include "mva2/kov_mva/model/cabstractnodeui.h"

#include <memory>
#include <string>

namespace {

constexpr std::uint32_t cLastIndex = 5;

/// The format of index 1 to 5, else null.
kstd::tAutoPtr<cVMMAbstractFile> makeFormat(std::uint32_t index) {
    switch (index) {
    case 1:
        return kstd::tAutoPtr<cVMMAbstractFile>(new cVMMBin);
    case 2:
        return kstd::tAutoPtr<cVMMAbstractFile>(new cVMMHexIntel);
    case 3:
        return kstd::tAutoPtr<cVMMAbstractFile>(new cVMMHexMotorola);
    case 4:
        return kstd::tAutoPtr<cVMMAbstractFile>(new cVMMHexTI);
    case 5:
        return kstd::tAutoPtr<cVMMAbstractFile>(new cVMMHexJedec);
    default:
        return kstd::tAutoPtr<cVMMAbstractFile>();
    }
}

/// text without leading '*' and '.', in lower case.
kucs::cString normalized(kucs::cString text) {
    unsigned int skip = 0;
    while (skip < text.length() && (text[skip] == '*' || text[skip] == '.'))
        ++skip;
    if (skip != 0)
        text.erase(0, skip);
    text.lowerCase();
    return text;
}

/// The index whose filter names the extension of fileName, or 0.
std::uint32_t indexByExtension(const kucs::cString& fileName) {
    const kucs::cString extension = normalized(kio::cFileInfo(fileName).fileExtension());
    if (extension.empty())
        return 0;
    for (std::uint32_t index = 1; index <= cLastIndex; ++index) {
        const kstd::tAutoPtr<cVMMAbstractFile> format = makeFormat(index);
        if (format.get() != nullptr &&
            normalized(kucs::cString(format->filter(), '?')) == extension)
            return index;
    }
    return 0;
}

/// The scratch buffer a load reads into: an empty physical buffer of the target's memory
/// model and uninitialised value, seen through a window of the target's size when the
/// target is a window.
class cScratch {
public:
    explicit cScratch(const cAbstractVM& target)
        : mPhysical(target.findPhysical().memoryModel().create(),
                    target.findPhysical().unInitializedValue()) {
        if (target.isPhysical() == nullptr)
            mpWindow = std::make_unique<cVMMLogical>(mPhysical, 0, target.logicalSize());
    }
    cAbstractVM& buffer() { return mpWindow ? static_cast<cAbstractVM&>(*mpWindow) : mPhysical; }
    cVMMPhysical& physical() { return mPhysical; }

private:
    cVMMPhysical mPhysical;
    std::unique_ptr<cVMMLogical> mpWindow;
};

/// Reads fileName with format into a scratch buffer, then replaces (or, with merge, adds
/// to) the content of buffer under one notify lock.
void readInto(const kucs::cString& fileName, cVMMAbstractFile& format, cAbstractVM& buffer,
              bool merge) {
    cScratch scratch(buffer);
    try {
        kio::cFile file(fileName, kio::OpenRead, kio::CreateUpdate, kio::WriteTruncate);
        const cVMMFileData view = fileData(file);
        kstd::cAsciiString text;
        format.load(view, scratch.buffer(), 0, 0, text, 0);
    } catch (const kstd::cAbstractException& e) {
        cVMMFileExceptions::throwLoadFailed(e, fileName);
    }
    const cVMMNotifyLock lock(buffer);
    cVMMPhysical* physical = buffer.isPhysical();
    if (!merge && physical != nullptr) {
        physical->swap(scratch.physical()); // the whole content at once, no copy
        return;
    }
    if (!merge)
        buffer.unmapAll();
    // cAbstractVM's assignment writes the mapped blocks over the present content.
    static_cast<cAbstractVM&>(buffer) = static_cast<const cAbstractVM&>(scratch.buffer());
}

} // namespace

kstd::tAutoPtr<cVMMAbstractFile> createFileFormat(const kucs::cString& fileName,
                                                  std::uint32_t formatIndex) {
    if (formatIndex > cLastIndex)
        return kstd::tAutoPtr<cVMMAbstractFile>();
    if (formatIndex != 0)
        return makeFormat(formatIndex);
    if (const std::uint32_t index = indexByExtension(fileName); index != 0)
        return makeFormat(index);
    kio::cFile file(fileName, kio::OpenRead, kio::CreateUpdate, kio::WriteTruncate);
    const cVMMFileData view = fileData(file);
    for (std::uint32_t index = 2; index <= cLastIndex; ++index) {
        kstd::tAutoPtr<cVMMAbstractFile> format = makeFormat(index);
        if (format.get() != nullptr && format->probe(view)) {
            vmmDebugLine(">> probe() >> index = ", index - 1);
            return format;
        }
    }
    vmmDebugLine("filter not found - use 'bin' as default");
    return makeFormat(1);
}

void loadBufferFromFile(const kucs::cString& fileName, cVMMAbstractFile& format,
                        std::uint32_t formatIndex, cAbstractVM& buffer) {
    readInto(fileName, format, buffer, false);
    // After the change signal, which marks the UI data as modified.
    recordBufferFile(buffer, fileName, formatIndex);
}

void recordBufferFile(const cAbstractVM& buffer, const kucs::cString& fileName,
                      std::uint32_t formatIndex) {
    if (auto* ui = dynamic_cast<cVMUIData*>(buffer.hasUIData())) {
        ui->setFile(fileName, formatIndex);
        ui->clearModified();
    }
}

void mergeBufferFromFile(const kucs::cString& fileName, cVMMAbstractFile& format,
                         cAbstractVM& buffer) {
    readInto(fileName, format, buffer, true);
}

cKSLBufferFileArguments::cKSLBufferFileArguments(ksl::cTypeManager& typeMgr,
                                                 ksl::cExpressionCompiler::cCalcStack& stack,
                                                 unsigned int n)
    : fileName(kslTextArgument(typeMgr, stack, n, 2)),
      scriptIndex(kslIntegerArgument(typeMgr, stack, n, 1)),
      formatIndex(scriptIndex < 0 || scriptIndex > cLastIndex
                      ? cLastIndex + 1
                      : static_cast<std::uint32_t>(scriptIndex)),
      object(kslArgument(stack, n, 0)), buffer(bufferOfScriptObject(object)) {
    if (n > 3)
        kslDebugExtraArgument(kslArgument(stack, n, 3));
}

cAbstractVM& bufferOfScriptObject(ksl::cAbstractObject& object) {
    if (cAbstractKVSObject* kvs = object.isKVSObject()) {
        if (cKVSVMMPhysicalObject* physical = kvs->isVMMPhysicalObject())
            return physical->specificModel().object();
        if (cKVSVMMLogicalObject* logical = kvs->isVMMLogicalObject())
            return logical->specificModel().object();
    }
    cVMMFileExceptions::throwNoBufferObject(object.type().name());
}

cAbstractVM& bufferOfNode(kmva::cAbstractNodeUI& node) {
    const kstd::cAsciiString type = node.typeName();
    // The typed views are bound to the node; the buffer lives in the node's store.
    if (type == "cVMMLogical")
        return kmva::cDMVMMLogical(node).object();
    if (type == "cVMMPhysical")
        return kmva::cDMVMMPhysical(node).object();
    cVMMFileExceptions::throwNoBufferNode(node.name(), type);
}

cKSLVMMLoad::cKSLVMMLoad(ksl::cScope& scope, ksl::cTypeManager& typeMgr)
    : cAbstractFunction(scope, typeMgr, "vmmLoadFromFile", "", 3, 4) {}

cKSLVMMLoad::~cKSLVMMLoad() = default;

kstd::tAutoPtr<ksl::cAbstractObject>
cKSLVMMLoad::exec(ksl::cScope&, const kstd::tSharedObject<ksl::cAbstractObject>&, unsigned int n,
                  ksl::cExpressionCompiler::cCalcStack& stack) {
    const cKSLBufferFileArguments args(typeMgr(), stack, n);
    const std::string trace = std::string(args.fileName.ascii('?').c_str()) + " (format index " +
                              std::to_string(args.scriptIndex) + ")";
    vmmDebugLine(("Load data from file " + trace).c_str());
    kstd::tAutoPtr<cVMMAbstractFile> format = createFileFormat(args.fileName, args.formatIndex);
    if (format.get() == nullptr) {
        vmmDebugLine(("Load data from file failed - read filter not found! " + trace).c_str());
        cVMMFileExceptions::throwNoReadFilter();
    }
    loadBufferFromFile(args.fileName, *format, args.formatIndex, args.buffer);
    // Views and node handlers see the new content.
    args.object.kvsObject().model().submit();
    stack.pop(n);
    return kstd::tAutoPtr<ksl::cAbstractObject>();
}
