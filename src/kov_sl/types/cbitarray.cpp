// The array type: assignment, the array methods and the array constructor.
#include "kov_sl/types/cbitarray.h"

#include "kov_core/std/cstdexceptions.h"
#include "kov_sl/core/cscope.h"
#include "kov_sl/core/ctypespecification.h"
#include "kov_sl/objects/carrayobject.h"
#include "kov_sl/types/cvaluefactory.h"

#include <iterator>

namespace ksl {

namespace {

using tHandle = kstd::tSharedObject<cAbstractObject>;

/// The low 32 bits of an index or count: an int or uint as stored, any other type
/// converted to int first.
unsigned int indexArgument(cTypeManager& typeMgr, const tHandle& arg) {
    const cTypeManager::Type id = arg->typeId();
    if (id == cTypeManager::Int || id == cTypeManager::UInt)
        return static_cast<std::uint32_t>(arg->varData().miInteger);
    return static_cast<std::uint32_t>(cValueFactory::intArgument(typeMgr, arg));
}

/// The argument converted to the array's element type, never shared with the caller, and
/// const only when the array is.
tHandle managedElement(const cArrayObject& array, const tHandle& arg, bool makeTmp) {
    const cAbstractObject* pOperand = arg.get();
    KSTD_ASSERT(pOperand != 0, "kov_sl/types/cbitarray");
    tHandle element(arg);
    if (!array.convertToManaged(element)) {
        element = tHandle(element->createCopy());
        if (makeTmp)
            element->setTmp();
    }
    array.adopt(*element);
    return element;
}

} // namespace

cBITArray::cBITArray(cTypeManager& typeMgr) {
    if (const cAbstractType* registered = typeMgr.registeredType(cTypeManager::Array);
        registered && registered->hasScope()) {
        cAbstractType::operator=(*registered); // id, name and the shared methods
        setTypeId(cTypeManager::Array, kstd::cAsciiString("array<>"));
        return;
    }
    setTypeId(cTypeManager::Array, kstd::cAsciiString("array<>"));
    kstd::tSharedObject<cScope> methods(new cScope("tBITArrayScope", nullptr, cScope::None));
    methods->addFunction(
        kstd::tAutoPtr<cAbstractFunction>(new cBuiltInFunctionArrayAppend(typeMgr, *this)));
    methods->addFunction(
        kstd::tAutoPtr<cAbstractFunction>(new cBuiltInFunctionArrayRemove(typeMgr, *this)));
    methods->addFunction(
        kstd::tAutoPtr<cAbstractFunction>(new cBuiltInFunctionArraySize(typeMgr, *this)));
    methods->addFunction(
        kstd::tAutoPtr<cAbstractFunction>(new cBuiltInFunctionArraySetSize(typeMgr, *this)));
    methods->addFunction(
        kstd::tAutoPtr<cAbstractFunction>(new cBuiltInFunctionArrayEmpty(typeMgr, *this)));
    methods->addFunction(
        kstd::tAutoPtr<cAbstractFunction>(new cBuiltInFunctionArrayClear(typeMgr, *this)));
    methods->addFunction(
        kstd::tAutoPtr<cAbstractFunction>(new cBuiltInFunctionArrayInsert(typeMgr, *this)));
    setMethodScope(methods);
}

cBITArray::~cBITArray() = default;

bool cBITArray::isComplexType() const { return true; }

void cBITArray::setWidth(std::uint64_t) {}

void cBITArray::applyRLDefinedOperators(const cOperators::cOperatorDesc& op, tHandle& left,
                                        tHandle& right) {
    const cAbstractObject* pRValue = right.get();
    KSTD_ASSERT(pRValue != 0, "kov_sl/types/cbitarray");
    const cAbstractObject* pLValue = left.get();
    KSTD_ASSERT(pLValue != 0, "kov_sl/types/cbitarray");
    tHandle rvalue(right);
    if ((operationFlags(op) & cOperators::NoCommonType) == 0) {
        KSTD_ASSERT(pRValue->type().typeId() == typeId(), "kov_sl/types/cbitarray");
    } else {
        left->typeMgr().convertObject(rvalue, left->type());
    }
    const int id = op.miOperator;
    if (id == cOperators::opAssignment) {
        rvalue->builtInArrayType().copyTo(left->builtInArrayType());
        return;
    }
    if (id == cOperators::opTernaryConditional)
        return;
    if (id >= cOperators::opMultiplication && id <= cOperators::opBitwiseShiftRightAndAssign)
        throwOperatorNotImplemented(op, *left);
    throwInvalidOperator(op);
}

void cBITArray::applyLDefinedOperators(const cOperators::cOperatorDesc& op, tHandle& left,
                                       tHandle&) {
    throwOperatorNotImplemented(op, *left);
}

void cBITArray::applyRDefinedOperators(const cOperators::cOperatorDesc& op, tHandle&,
                                       tHandle& right) {
    throwOperatorNotImplemented(op, *right);
}

kstd::tAutoPtr<cAbstractObject> cBITArray::createFromOther(cTypeManager&,
                                                           const cAbstractObject& other) const {
    throwCreateFromOtherError(other);
}

kstd::tAutoPtr<cAbstractObject> cBITArray::convertToOther(cTypeManager&, const cAbstractObject&,
                                                          const cAbstractType& target) const {
    throwTypeConversionError(*this, target.typeId());
}

cAbstractObject* cBITArray::createObject(cTypeManager& typeMgr, cScope&,
                                         const kstd::tConstArrayRef<char>& name) {
    auto* object = new tGenericObject<cBITArray, bool>(typeMgr, false);
    object->setName(name);
    return object;
}

void cBITArray::flatSerialize(const cAbstractObject& object, ksa::cAbstractSerializer& out,
                              int flags) const {
    object.builtInArrayType().flatSerialize(out, flags);
}

void cBITArray::flatDeserialize(cAbstractObject& object, ksa::cAbstractDeserializer& in,
                                int flags) {
    object.builtInArrayType().flatDeserialize(in, flags);
}

void cBITArray::destruct(tHandle& object) { object->builtInArrayType().setSize(0); }

kstd::tAutoPtr<cAbstractFunction> cBITArray::userConstructor(cTypeManager& typeMgr, cScope& scope) {
    return kstd::tAutoPtr<cAbstractFunction>(new cBuildInArrayConstructor(scope, typeMgr));
}

bool cBITArray::isTrue(const cAbstractObject& object) { return object.builtInArrayType().isTrue(); }

void cBITArray::setConstValue(cAbstractObject&, bool) {}

cBuildInArrayConstructor::cBuildInArrayConstructor(cScope& scope, cTypeManager& typeMgr)
    : cAbstractFunction(scope, typeMgr, "array<>", "", 0, 1) {
    setConstructor();
}

kstd::tAutoPtr<cAbstractObject>
cBuildInArrayConstructor::exec(cScope& scope, const tHandle& thisObject, unsigned int n,
                               cExpressionCompiler::cCalcStack& stack) {
    const tHandle argument = n == 1 ? stack.at(0).mpOperand : tHandle();
    const cExpressionCompiler::cRPNItem& constructoCallFrame = stack.at(n);
    KSTD_ASSERT(constructoCallFrame.mpObjectSpec, "kov_sl/types/cbitarray");
    const kstd::tSharedObject<cObjectSpecification> decl = constructoCallFrame.mpObjectSpec;
    if (thisObject) {
        if (!thisObject->isStatic()) {
            cArrayObject& array = thisObject->builtInArrayType();
            if (argument)
                argument->builtInArrayType().copyTo(array);
            else
                array.setSize(0);
        }
        stack.pop(n);
        return kstd::tAutoPtr<cAbstractObject>();
    }
    const tHandle templateObject = stack.at(n + 1).mpOperand;
    const cAbstractObject* pTemplateObject = templateObject.get();
    KSTD_ASSERT(pTemplateObject != 0, "kov_sl/types/cbitarray");
    const kstd::tArray<char>& name = decl->name();
    kstd::tAutoPtr<cAbstractObject> array = decl->typeSpec().createObject(
        typeMgr(), scope, kstd::tConstArrayRef<char>(name, 0, name.length()), templateObject);
    if (argument)
        argument->builtInArrayType().copyTo(array->builtInArrayType());
    stack.pop(n);
    return array;
}

namespace {

struct cMethodDesc {
    const char* name;
    const char* paramDesc;
    unsigned int min;
    unsigned int max;
};

// By kind; a maximum below the minimum means no maximum.
constexpr cMethodDesc gMethods[] = {
    {"append", "type", 1, 0}, {"remove", "", 1, 1}, {"size", "", 0, 0},  {"setSize", "", 1, 1},
    {"empty", "", 0, 0},      {"clear", "", 0, 0},  {"insert", "", 2, 0}};

} // namespace

cBuiltInFunctionArrayMethod::cBuiltInFunctionArrayMethod(cTypeManager& typeMgr,
                                                         cAbstractType& owner, Kind kind)
    : cAbstractFunction(typeMgr, gMethods[kind].name, gMethods[kind].paramDesc, gMethods[kind].min,
                        gMethods[kind].max),
      mKind(kind) {
    setType(&owner);
}

kstd::tAutoPtr<cAbstractObject>
cBuiltInFunctionArrayMethod::exec(cScope&, const tHandle& thisObject, unsigned int n,
                                  cExpressionCompiler::cCalcStack& stack) {
    const cAbstractObject* __this = thisObject.get();
    KSTD_ASSERT(__this != 0, "kov_sl/types/cbitarray");
    cArrayObject& array = thisObject->builtInArrayType();
    kstd::tAutoPtr<cAbstractObject> result;
    switch (mKind) {
    case Append: {
        // Converted first, then appended at once: a failing argument appends nothing.
        array.checkGrowth(n);
        cArrayObject::tElements added;
        added.reserve(n);
        for (unsigned int k = 0; k < n; ++k)
            added.push_back(managedElement(array, stack.at(n - 1 - k).mpOperand, true));
        array.append(added);
        break;
    }
    case Remove:
        array.remove(indexArgument(typeMgr(), stack.at(0).mpOperand));
        break;
    case Size:
        result = cValueFactory::newUInt(typeMgr(), array.size());
        break;
    case SetSize:
        array.setSize(indexArgument(typeMgr(), stack.at(0).mpOperand));
        break;
    case Empty:
        result = cValueFactory::newBool(typeMgr(), array.size() == 0);
        break;
    case Clear:
        array.setSize(0);
        break;
    case Insert: {
        const unsigned int iNumArgs = n;
        KSTD_ASSERT(iNumArgs >= 2, "kov_sl/types/cbitarray");
        const unsigned int index = indexArgument(typeMgr(), stack.at(n - 1).mpOperand);
        if (index > array.size())
            kstd::cSTDExceptions::throwOutOfRange("tArray", "insert", kstd::cSTDExceptions::Index,
                                                  index, 0, static_cast<std::int64_t>(array.size()));
        array.checkGrowth(n - 1);
        cArrayObject::tElements added;
        added.reserve(n - 1);
        for (unsigned int k = 1; k < n; ++k)
            added.push_back(managedElement(array, stack.at(n - 1 - k).mpOperand, false));
        array.insert(index, added);
        break;
    }
    }
    stack.pop(n);
    return result;
}

} // namespace ksl
