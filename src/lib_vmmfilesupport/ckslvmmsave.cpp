// The script function that saves a buffer object into a buffer file.
#include "lib_vmmfilesupport/ckslvmmsave.h"

#include "kov_core/ucs/cstring.h"
#include "kov_sl/objects/cabstractobject.h"
#include "lib_vmmfilesupport/ckslvmmload.h"
#include "lib_vmmfilesupport/cvmmfileexceptions.h"
#include "lib_vmmfilesupport/vmmbufferfile.h"
#include "lib_vmmfilesupport/vmmfileformats.h"

#include <string>

cKSLVMMSave::cKSLVMMSave(ksl::cScope& scope, ksl::cTypeManager& typeMgr)
    : cAbstractFunction(scope, typeMgr, "vmmSaveToFile", "", 3, 4) {}

cKSLVMMSave::~cKSLVMMSave() = default;

kstd::tAutoPtr<ksl::cAbstractObject>
cKSLVMMSave::exec(ksl::cScope&, const kstd::tSharedObject<ksl::cAbstractObject>&, unsigned int n,
                  ksl::cExpressionCompiler::cCalcStack& stack) {
    const cKSLBufferFileArguments args(typeMgr(), stack, n);
    const std::string name(args.fileName.ascii('?').c_str());
    const std::string index = std::to_string(args.scriptIndex);
    vmmDebugLine(("Document save buffer...:" + name + " Format index: " + index).c_str());
    kstd::tAutoPtr<cVMMAbstractFile> format = createFileFormat(args.fileName, args.formatIndex);
    if (format.get() == nullptr) {
        vmmDebugLine(
            ("Save data failed - save filter not found! " + name + " (format index " + index + ")")
                .c_str());
        cVMMFileExceptions::throwNoSaveFilter();
    }
    saveBufferToFile(args.fileName, *format, args.buffer, args.formatIndex, 0, 0);
    stack.pop(n);
    return kstd::tAutoPtr<ksl::cAbstractObject>();
}
