// Saving a buffer into a buffer file, and the script function vmmSaveToFile.
#pragma once

#include "kov_sl/functions/cabstractfunction.h"

#include <cstdint>

class cAbstractVM;
class cVMMAbstractFile;
namespace kucs {
class cString;
}

/// Writes the image of buffer in format into fileName. A format that cannot save is refused
/// before any file is touched. The image is written, piece by piece as the format builds it,
/// to a temporary file beside the target, which is renamed over the target when complete, so a
/// failure leaves the target as it was; the failure of the format or the file layer reaches the
/// caller unchanged. After success the buffer's cVMUIData (if any) record the file and index
/// and are marked as not modified.
void saveBufferToFile(const kucs::cString& fileName, cVMMAbstractFile& format,
                      const cAbstractVM& buffer, std::uint32_t formatIndex, std::uint32_t offset,
                      std::uint32_t size);

/// The script function "vmmSaveToFile"(buffer, formatIndex, fileName [, extra]): writes the
/// whole of a physical or logical buffer object (up to its last mapped byte) into the file
/// in the format of the index, whatever the file's extension (0 chooses by extension, else
/// by the existing file's content). An index outside 0 to 5 raises "Save data failed -
/// save filter not found!"; failures of saveBufferToFile pass unchanged. extra only
/// reaches the debug output. Returns no value; submits nothing.
class cKSLVMMSave : public ksl::cAbstractFunction {
public:
    /// Declared in scope, three or four arguments, empty parameter description.
    cKSLVMMSave(ksl::cScope& scope, ksl::cTypeManager& typeMgr);
    ~cKSLVMMSave() override;

    kstd::tAutoPtr<ksl::cAbstractObject>
    exec(ksl::cScope& scope, const kstd::tSharedObject<ksl::cAbstractObject>& thisObject,
         unsigned int n, ksl::cExpressionCompiler::cCalcStack& stack) override;
};
