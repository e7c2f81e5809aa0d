// The script function that loads a buffer object from a buffer file, and the buffer behind
// a script object or node.
#include "lib_vmmfilesupport/ckslvmmload.h"

#include "kov_core/std/casciistring.h"
#include "kov_core/ucs/cstring.h"
#include "kov_sl/objects/cabstractobject.h"
#include "kov_sl/types/cabstracttype.h"
#include "lib_vmmfilesupport/cvmmfileexceptions.h"
#include "lib_vmmfilesupport/kslfilearguments.h"
#include "lib_vmmfilesupport/vmmbufferfile.h"
#include "lib_vmmfilesupport/vmmfileformats.h"
#include "lib_vmmksl/ksltypes/ckvsvmmobjects.h"
#include "mva2/kov_mva/model/cabstractnodeui.h"

#include <string>

namespace {

/// The highest format index.
std::uint32_t lastFormatIndex() noexcept {
    return static_cast<std::uint32_t>(vmmFileFormats().size());
}

} // namespace

cKSLBufferFileArguments::cKSLBufferFileArguments(ksl::cTypeManager& typeMgr,
                                                 ksl::cExpressionCompiler::cCalcStack& stack,
                                                 unsigned int n)
    : fileName(kslTextArgument(typeMgr, stack, n, 2)),
      scriptIndex(kslIntegerArgument(typeMgr, stack, n, 1)),
      formatIndex(scriptIndex < 0 || static_cast<std::uint64_t>(scriptIndex) > lastFormatIndex()
                      ? lastFormatIndex() + 1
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
