// The struct type: member-wise assignment and comparison, values made from the declared
// type, and serialization through the member scope.
#include "kov_sl/types/cstructtype.h"

#include "kov_core/std/cstdexceptions.h"
#include "kov_sl/objects/cstructobject.h"
#include "kov_sl/types/cbitbool.h"
#include "kov_sl/types/cstructconstructor.h"

namespace ksl {

namespace {
constexpr const char* cStructTypeModule = "kov_sl/types/cstructtype";
using tHandle = kstd::tSharedObject<cAbstractObject>;
} // namespace

cStructType::cStructType(cTypeManager& typeMgr, const kstd::tConstArrayRef<char>& name)
    : mpTypeMgr(&typeMgr), mScope("tStructScope", nullptr, cScope::None) {
    setTypeId(cTypeManager::Struct, name);
}

cStructType::cStructType(const cStructType& other)
    : cAbstractType(other), mpTypeMgr(other.mpTypeMgr),
      mScope(other.mScope, cScope::RestrictionCopy),
      mDeclarationSequence(other.mDeclarationSequence) {
    setTypeId(cTypeManager::Struct, other.name());
}

cStructType::~cStructType() = default;

void cStructType::applyRLDefinedOperators(const cOperators::cOperatorDesc& op, tHandle& left,
                                          tHandle& right) {
    KSTD_ASSERT(right.get() != 0, cStructTypeModule);
    KSTD_ASSERT(left.get() != 0, cStructTypeModule);
    if ((op.miFlags & cOperators::NoCommonType) != 0)
        mpTypeMgr->convertObject(right, left->type());
    else
        KSTD_ASSERT(right->type().typeId() == typeId(), cStructTypeModule);

    switch (op.miOperator) {
    case cOperators::opAssignment: {
        const cScope::tObjects& l = left->type().scope().objects();
        const cScope::tObjects& r = right->type().scope().objects();
        KSTD_ASSERT(l.size() == r.size(), cStructTypeModule);
        for (std::size_t i = 0; i < l.size(); ++i) {
            tHandle member = l[i];
            tHandle value = r[i];
            member->type().applyRLDefinedOperators(op, member, value);
        }
        return;
    }
    case cOperators::opComparisonEqualTo:
        compareMembers(op, left, *right, false);
        return;
    case cOperators::opComparisonNotEqualTo:
        compareMembers(op, left, *right, true);
        return;
    case cOperators::opTernaryConditional:
        return;
    case cOperators::opBitwiseAND:
    case cOperators::opBitwiseExclusiveOR:
    case cOperators::opBitwiseInclusiveOR:
    case cOperators::opLogicalAND:
    case cOperators::opLogicalOR:
    case cOperators::opIncrementAndAssign:
    case cOperators::opDecrementAndAssign:
    case cOperators::opMultiplyAndAssign:
    case cOperators::opDivideAndAssign:
    case cOperators::opModuloAndAssign:
    case cOperators::opBitwiseANDAndAssign:
    case cOperators::opBitwiseExclusiveORAndAssign:
    case cOperators::opBitwiseInclusiveORAndAssign:
    case cOperators::opBitwiseShiftLeftAndAssign:
    case cOperators::opBitwiseShiftRightAndAssign:
        throwOperatorNotImplemented(op, *left);
    default:
        throwInvalidOperator(op);
    }
}

void cStructType::compareMembers(const cOperators::cOperatorDesc& op, tHandle& left,
                                 const cAbstractObject& right, bool stop) {
    const cScope::tObjects& l = left->type().scope().objects();
    const cScope::tObjects& r = right.type().scope().objects();
    KSTD_ASSERT(l.size() == r.size(), cStructTypeModule);
    bool stopped = false;
    for (std::size_t i = 0; i < l.size() && !stopped; ++i) {
        tHandle member = l[i]; // a copy of the handle receives the member's result
        tHandle value = r[i];
        member->type().applyRLDefinedOperators(op, member, value);
        stopped = member->isTrue() == stop;
    }
    // ==: equal unless a member stopped the loop; !=: different when one did.
    left = tHandle(new tBoolObject(*mpTypeMgr, stop ? stopped : !stopped));
}

void cStructType::applyLDefinedOperators(const cOperators::cOperatorDesc& op, tHandle& left,
                                         tHandle&) {
    throwOperatorNotImplemented(op, *left);
}

void cStructType::applyRDefinedOperators(const cOperators::cOperatorDesc& op, tHandle&,
                                         tHandle& right) {
    throwOperatorNotImplemented(op, *right);
}

cAbstractObject* cStructType::createObject(cTypeManager& typeMgr, cScope& scope,
                                           const kstd::tConstArrayRef<char>& name) {
    const kstd::cAsciiString& own = this->name();
    std::unique_ptr<cStructObject> object(
        new cStructObject(typeMgr, scope, kstd::tConstArrayRef<char>(own, 0, own.length())));
    object->setName(name);
    return object.release();
}

void cStructType::flatSerialize(const cAbstractObject& object, ksa::cAbstractSerializer& out,
                                int flags) const {
    object.structObjectType().constScope().serialize(out, flags);
}

void cStructType::flatDeserialize(cAbstractObject& object, ksa::cAbstractDeserializer& in,
                                  int flags) {
    object.type().scope().deserialize(in, flags);
}

void cStructType::destruct(tHandle&) {}

kstd::tAutoPtr<cAbstractFunction> cStructType::userConstructor(cTypeManager& typeMgr,
                                                               cScope& scope) {
    return kstd::tAutoPtr<cAbstractFunction>(new cStructConstructor(typeMgr, scope, name()));
}

cScope* cStructType::hasScope() const { return &mScope; }

void cStructType::setDeclarationSequence(const cExpressionCompiler::tSequence& sequence) {
    mDeclarationSequence = sequence;
}

bool cStructType::isTrue(const cAbstractObject&) { return false; }

void cStructType::setConstValue(cAbstractObject&, bool) {}

} // namespace ksl
