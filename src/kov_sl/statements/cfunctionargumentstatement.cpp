// ksl::cFunctionArgumentStatement: the per-call argument scopes of a script function and the
// parameter objects kept between calls.
#include "kov_sl/statements/cfunctionargumentstatement.h"

#include "kov_core/std/casciistring.h"
#include "kov_core/std/cstdexceptions.h"
#include "kov_sl/core/cscope.h"
#include "kov_sl/objects/cabstractobject.h"
#include "kov_sl/types/cbitbool.h"
#include "kov_sl/types/cbitdouble.h"
#include "kov_sl/types/cbitint.h"
#include "kov_sl/types/cbitstring.h"
#include "kov_sl/types/cbituint.h"

#include <cstddef>
#include <cstdint>
#include <string_view>
#include <type_traits>

namespace ksl {

namespace {

using tObject = kstd::tSharedObject<cAbstractObject>;

/// Whether the names are equal; compared in place, as names are short and mostly equal.
bool sameName(std::string_view a, std::string_view b) noexcept {
    if (a.size() != b.size())
        return false;
    for (std::size_t i = 0; i < a.size(); ++i) {
        if (a[i] != b[i])
            return false;
    }
    return true;
}

/// Copies the payload; parts empty on both sides are left alone (assigning them costs).
inline void copyPayload(cAbstractObject::tVarData& to, const cAbstractObject::tVarData& from) {
    to.miInteger = from.miInteger;
    to.mdReal = from.mdReal;
    to.miBool = from.miBool;
    if (!to.mBytes.empty() || !from.mBytes.empty())
        to.mBytes = from.mBytes;
    if (!to.mText.empty() || !from.mText.empty())
        cBITString::assignText(to.mText, from.mText);
    if (to.mOther.has_value() || from.mOther.has_value())
        to.mOther = from.mOther;
}

/// Makes target, of the elementary object class T as from is, what a new copy of from would
/// be: name, flags, type instance and value (the reference flag must be equal already).
/// False when target is built-in while from is not.
template <class T> bool restoreAs(cAbstractObject& target, const cAbstractObject& from) {
    T& to = static_cast<T&>(target);
    const T& source = static_cast<const T&>(from);
    if (to.isBuiltIn() && !source.isBuiltIn())
        return false;
    if (!sameName(to.nameView(), source.nameView()))
        to.setName(source.nameView());
    to.setConst(source.isConst());
    if (to.isStatic() != source.isStatic())
        to.setStatic(source.isStatic());
    if (source.isBuiltIn())
        to.setBuiltIn();
    // An integer type that is an equal copy already is left alone (copying costs).
    if constexpr (std::is_base_of_v<cBITIntegerType, std::decay_t<decltype(to.ownType())>>) {
        if (!to.ownType().sameIdentity(source.ownType()))
            to.ownType() = source.ownType();
    } else {
        to.ownType() = source.ownType();
    }
    copyPayload(to.varData(), source.varData());
    return true;
}

} // namespace

bool isElementaryObject(const cAbstractObject& object) noexcept {
    return object.plainKind() != cAbstractObject::PlainKind::Other;
}

bool restoreElementaryCopy(cAbstractObject& target, const cAbstractObject& source) {
    if (target.plainKind() != source.plainKind() || &target.typeMgr() != &source.typeMgr() ||
        target.isReference() != source.isReference())
        return false;
    switch (source.plainKind()) {
    case cAbstractObject::PlainKind::Int:
        return restoreAs<tIntObject>(target, source);
    case cAbstractObject::PlainKind::UInt:
        return restoreAs<tUIntObject>(target, source);
    case cAbstractObject::PlainKind::Double:
        return restoreAs<tDoubleObject>(target, source);
    case cAbstractObject::PlainKind::Bool:
        return restoreAs<tBoolObject>(target, source);
    case cAbstractObject::PlainKind::String:
        return restoreAs<tStringObject>(target, source);
    case cAbstractObject::PlainKind::Other:
        break;
    }
    return false;
}

namespace {

/// An ended call's object worth keeping: elementary and held by nothing else.
bool isReusable(const tObject& object) {
    return object && object.unique() && isElementaryObject(*object);
}

} // namespace

cFunctionArgumentStatement::cFunctionArgumentStatement(cTypeManager& typeMgr, unsigned int position,
                                                       kstd::tAutoPtr<cStatementBase> body)
    : cStatementBase(typeMgr, position) {
    addChild(std::move(body));
}

cFunctionArgumentStatement::~cFunctionArgumentStatement() = default;

kstd::cAsciiString cFunctionArgumentStatement::typeName() const {
    return "function argument statement";
}

void cFunctionArgumentStatement::pushRuntimeData(cScope& scope, cAbstractType* type) {
    if (miActive == mCalls.size())
        mCalls.emplace_back();
    cCall& call = mCalls[miActive];
    if (call.mpScope)
        call.mpScope->reparent(&scope);
    else
        call.mpScope =
            kstd::tSharedObject<cScope>(new cScope("FunctionArgs", &scope, cScope::None));
    ++miActive;
    cStatementBase::pushRuntimeData(*call.mpScope, type);
}

void cFunctionArgumentStatement::popRuntimeData() {
    cStatementBase::popRuntimeData();
    if (miActive == 0)
        return;
    cCall& ended = mCalls[--miActive];
    ended.mReusable.clear();
    ended.miNextReusable = 0;
    if (!ended.mpScope.unique()) {
        // Still held elsewhere: the next call at this depth makes a scope of its own.
        ended.mpScope = kstd::tSharedObject<cScope>();
        return;
    }
    // Objects left over from before this call go first, as recycling the scope would. The
    // scope lists the parameters in binding order, the order the next call takes them.
    ended.mpScope->recycle(nullptr, ended.mReusable, isReusable);
}

cScope& cFunctionArgumentStatement::scope() const {
    KSTD_ASSERT(miActive != 0, "kov_sl/functions/cfunctionargumentstatement");
    return *mCalls[miActive - 1].mpScope;
}

tObject cFunctionArgumentStatement::reuseValue(const cAbstractObject& parameter) {
    if (miActive == 0)
        return tObject();
    cCall& call = mCalls[miActive - 1];
    if (call.miNextReusable >= call.mReusable.size())
        return tObject();
    tObject object;
    object.swap(call.mReusable[call.miNextReusable++]);
    return restoreElementaryCopy(*object, parameter) ? object : tObject();
}

} // namespace ksl
