// Function objects: identity, limits, flags, full names and the argument-count check.
#include "kov_sl/functions/cabstractfunction.h"

#include "kov_core/std/cstdexceptions.h"
#include "kov_sl/core/ckslexceptions.h"
#include "kov_sl/core/cnamekey.h"
#include "kov_sl/core/ctypemanager.h"
#include "kov_sl/types/cabstracttype.h"

#include <string>

namespace ksl {

cAbstractFunction::cAbstractFunction(cScope& declScope, cTypeManager& typeMgr,
                                     const kstd::cAsciiString& name,
                                     const kstd::cAsciiString& paramDesc,
                                     unsigned int minParameters, unsigned int maxParameters)
    : mpDeclScope(&declScope), mpTypeMgr(&typeMgr), mName(name),
      miNameHash(cNameKey::hashOf(std::string_view(name.c_str(), name.length()))),
      mParamDesc(paramDesc), miMinParameters(minParameters), miMaxParameters(maxParameters) {}

cAbstractFunction::cAbstractFunction(cTypeManager& typeMgr, const kstd::cAsciiString& name,
                                     const kstd::cAsciiString& paramDesc,
                                     unsigned int minParameters, unsigned int maxParameters)
    : cAbstractFunction(typeMgr.globalScope(), typeMgr, name, paramDesc, minParameters,
                        maxParameters) {}

cAbstractFunction::cAbstractFunction(cScope& declScope, cTypeManager& typeMgr,
                                     const kstd::cAsciiString& name)
    : cAbstractFunction(declScope, typeMgr, name, kstd::cAsciiString(), 0, 0) {}

cAbstractFunction::~cAbstractFunction() = default;

void cAbstractFunction::convertReturnValue(kstd::tSharedObject<cAbstractObject>&) {}

void cAbstractFunction::prepareRestart(const kstd::tSharedObject<cAbstractObject>&) {}

const cCustomFunction* cAbstractFunction::isCustomFunction() const { return nullptr; }

cCustomFunction* cAbstractFunction::isCustomFunction() { return nullptr; }

const cScriptFunction* cAbstractFunction::isScriptFunction() const { return nullptr; }

cScriptFunction* cAbstractFunction::isScriptFunction() { return nullptr; }

cCustomFunction& cAbstractFunction::customFunction() {
    cCustomFunction* const pCustomFunction = isCustomFunction();
    KSTD_ASSERT(pCustomFunction != 0, "kov_sl/functions/cabstractfunction");
    return *pCustomFunction;
}

bool cAbstractFunction::matchName(const kstd::tConstArrayRef<char>& name) const {
    std::string storage;
    return matchName(cNameKey::bytesOf(name, storage));
}

bool cAbstractFunction::matchName(std::string_view name) const noexcept {
    return name == std::string_view(mName.c_str(), mName.length());
}

kstd::cAsciiString cAbstractFunction::fullName() const {
    kstd::cAsciiString text;
    if (mpType) {
        text = mpType->name();
        text += "::";
    } else if (mbConstructor) {
        text = mName;
        text += "::";
    }
    text += mName;
    text += '(';
    text += mParamDesc;
    text += ')';
    return text;
}

void cAbstractFunction::checkNumArguments(unsigned int n) const {
    if (n < miMinParameters)
        cKSLExceptions::throwRETooFewArguments(*this, n);
    if (miMaxParameters >= miMinParameters && n > miMaxParameters)
        cKSLExceptions::throwRETooManyArguments(*this, n);
}

} // namespace ksl
