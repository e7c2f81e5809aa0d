// The script types the KovSL fuzz targets need, made once per process, and the check that
// turns a broken expectation into a finding.
#pragma once

#include "kov_core/io/csearchpaths.h"
#include "kov_sl/core/cscope.h"
#include "kov_sl/core/ctypemanager.h"
#include "kov_sl/types/cbitarray.h"
#include "kov_sl/types/cbitbool.h"
#include "kov_sl/types/cbitdouble.h"
#include "kov_sl/types/cbitint.h"
#include "kov_sl/types/cbitstring.h"

#include <cstdlib>

namespace kslfuzz {

/// A type manager with the literal and array types registered.
struct cTypes {
    cTypes() {
        typeMgr.notifyType(boolType);
        typeMgr.notifyType(intType);
        typeMgr.notifyType(doubleType);
        typeMgr.notifyType(stringType);
        typeMgr.notifyType(arrayType);
    }
    ksl::cScope global{"global", nullptr, ksl::cScope::None};
    kio::cSearchPaths globalPaths;
    kio::cSearchPaths localPaths;
    ksl::cTypeManager typeMgr{global, globalPaths, localPaths};
    ksl::cBITBool boolType{typeMgr};
    ksl::cBITInt64 intType{typeMgr};
    ksl::cBITDouble doubleType{typeMgr};
    ksl::cBITString stringType{typeMgr};
    ksl::cBITArray arrayType{typeMgr};
};

inline cTypes& types() {
    static cTypes* const instance = new cTypes; // never destroyed: exit order does not matter
    return *instance;
}

inline void check(bool condition) {
    if (!condition)
        std::abort();
}

} // namespace kslfuzz
