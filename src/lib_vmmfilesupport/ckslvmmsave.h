// The script function vmmSaveToFile.
#pragma once

#include "kov_sl/functions/cabstractfunction.h"

/// The script function "vmmSaveToFile"(buffer, formatIndex, fileName [, extra]): writes the
/// whole of a physical or logical buffer object (up to its last mapped byte) into the file
/// in the format of the index, whatever the file's extension (0 chooses by extension, else
/// by the existing file's content). An index that is not 0 and no format's raises "Save
/// data failed - save filter not found!"; failures of saveBufferToFile pass unchanged. extra
/// only reaches the debug output. Returns no value; submits nothing.
class cKSLVMMSave : public ksl::cAbstractFunction {
public:
    /// Declared in scope, three or four arguments, empty parameter description.
    cKSLVMMSave(ksl::cScope& scope, ksl::cTypeManager& typeMgr);
    ~cKSLVMMSave() override;

    kstd::tAutoPtr<ksl::cAbstractObject>
    exec(ksl::cScope& scope, const kstd::tSharedObject<ksl::cAbstractObject>& thisObject,
         unsigned int n, ksl::cExpressionCompiler::cCalcStack& stack) override;
};
