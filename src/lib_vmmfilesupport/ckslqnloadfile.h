// The document script function qnLoadFile: a file from the document's search folders read
// into a script array, one element per byte.
#pragma once

#include "kov_sl/functions/cabstractfunction.h"

namespace kio {
class cSearchPaths;
}

/// "qnLoadFile"(buffer, fileName [, format]): replaces the elements of an int or uint array
/// by one uint element of width 8 per byte of the file fileName, found in the first search
/// folder (in list order) that holds it. Errors, all before the array changes: a third
/// argument raises kstd::cBugException "qnLoadFromFile: Thrid parameter (file format) is not
/// supported yet"; another first argument "qnLoadFromFile: Only int[] type is supported as
/// buffer!"; a file in no folder "qnLoadFile failed!" caused by "File \"%s%\" not found in
/// search path for document!"; a file that cannot be read the file layer's error. Borrows
/// the search folders, which must outlive it. Cost: one element object per byte.
class cKSLQnLoadFile : public ksl::cAbstractFunction {
public:
    /// Declared in scope, two or three arguments, empty parameter description.
    cKSLQnLoadFile(ksl::cScope& scope, ksl::cTypeManager& typeMgr,
                   const kio::cSearchPaths& searchPaths);
    ~cKSLQnLoadFile() override;

    kstd::tAutoPtr<ksl::cAbstractObject>
    exec(ksl::cScope& scope, const kstd::tSharedObject<ksl::cAbstractObject>& thisObject,
         unsigned int n, ksl::cExpressionCompiler::cCalcStack& stack) override;

private:
    const kio::cSearchPaths* mpSearchPaths;
};
