// qnLoadFile: the bytes of a document resource file as uint elements of a script array.
#include "lib_vmmfilesupport/ckslqnloadfile.h"

#include "kov_core/io/cfile.h"
#include "kov_core/io/csearchpaths.h"
#include "kov_core/std/tconstarrayref.h"
#include "kov_core/ucs/cstring.h"
#include "kov_sl/core/ctypemanager.h"
#include "kov_sl/objects/carrayobject.h"
#include "kov_sl/types/cbituint.h"
#include "lib_vmmfilesupport/cvmmfileexceptions.h"
#include "lib_vmmfilesupport/kslfilearguments.h"
#include "lib_vmmfilesupport/vmmfilesupportbase.h"

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <string>
#include <utility>
#include <vector>

namespace {

/// The array of an int or uint array object; else the int-array error.
ksl::cArrayObject& intArray(ksl::cAbstractObject& object) {
    if (!object.isBuiltInArrayType())
        cVMMFileExceptions::throwNoIntArray();
    ksl::cArrayObject& array = object.builtInArrayType();
    const ksl::cTypeManager::Type element = array.managedTypeObject()->typeId();
    if (element != ksl::cTypeManager::Int && element != ksl::cTypeManager::UInt)
        cVMMFileExceptions::throwNoIntArray();
    return array;
}

} // namespace

cKSLQnLoadFile::cKSLQnLoadFile(ksl::cScope& scope, ksl::cTypeManager& typeMgr,
                               const kio::cSearchPaths& searchPaths)
    : cAbstractFunction(scope, typeMgr, "qnLoadFile", "", 2, 3), mpSearchPaths(&searchPaths) {}

cKSLQnLoadFile::~cKSLQnLoadFile() = default;

kstd::tAutoPtr<ksl::cAbstractObject>
cKSLQnLoadFile::exec(ksl::cScope&, const kstd::tSharedObject<ksl::cAbstractObject>&, unsigned int n,
                     ksl::cExpressionCompiler::cCalcStack& stack) {
    if (n > 2)
        cVMMFileExceptions::throwFileFormatArgument();
    const kucs::cString fileName = kslTextArgument(typeMgr(), stack, n, 1);
    ksl::cArrayObject& array = intArray(kslArgument(stack, n, 0));
    kucs::cString path;
    if (!mpSearchPaths->tryFindFile(fileName, path, kio::cSearchPaths::File))
        cVMMFileExceptions::throwNotInSearchPath(fileName);

    // The new elements are complete before the array changes: one packed byte each, read
    // as uints of width 8.
    std::vector<std::uint8_t> words;
    {
        kio::cFile file(path, kio::OpenRead, kio::CreateUpdate, kio::WriteTruncate);
        const kstd::tConstArrayRef<char> data(file, 0);
        words.resize(data.size());
        constexpr unsigned int cChunk = 1u << 16;
        for (unsigned int done = 0; done < data.size();) {
            const unsigned int count = std::min(cChunk, data.size() - done);
            std::memcpy(words.data() + done, data.proxyProvideData(done, count), count);
            done += count;
        }
    }
    kstd::tSharedObject<ksl::cAbstractObject> model(new ksl::tUIntObject(typeMgr(), 0));
    model->setWidth(8);
    array.assignPacked(model, std::move(words));
    vmmDebugLine(("LoadFromFile: " + std::string(fileName.ascii('?').c_str())).c_str());
    stack.pop(n);
    return kstd::tAutoPtr<ksl::cAbstractObject>();
}
