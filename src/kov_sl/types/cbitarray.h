// ksl::cBITArray: the built-in script type of dynamic arrays ("array<>") with the methods
// append, remove, size, setSize, empty, clear and insert, and its constructor function.
#pragma once

#include "kov_sl/functions/cabstractfunction.h"
#include "kov_sl/objects/tgenericobject.h"
#include "kov_sl/types/cabstracttype.h"

namespace ksl {

class cArrayObject;

/// Type id 90, name "array<>" (an array object's own instance is renamed "array<int>" and
/// so on). Only "=" and "?" are offered. The method scope "tBITArrayScope" is made by the
/// first instance of a type manager and shared by later instances once the array type is
/// registered. Index and count arguments of the methods are ints or uints; other types are
/// converted to int first (a double index is truncated), and the low 32 bits are used.
class cBITArray : public cAbstractType {
public:
    explicit cBITArray(cTypeManager& typeMgr);
    cBITArray(const cBITArray& other) = default;
    cBITArray& operator=(const cBITArray& other) = default;
    ~cBITArray() override;

    /// True.
    [[nodiscard]] bool isComplexType() const override;
    /// Does nothing.
    void setWidth(std::uint64_t width) override;
    /// "=": the left array's elements become copies of the right array's; "?": nothing;
    /// other operators 8 to 37: runtime error 1200; any other: the invalid-operator error.
    void applyRLDefinedOperators(const cOperators::cOperatorDesc& op,
                                 kstd::tSharedObject<cAbstractObject>& left,
                                 kstd::tSharedObject<cAbstractObject>& right) override;
    /// Runtime error 1200.
    void applyLDefinedOperators(const cOperators::cOperatorDesc& op,
                                kstd::tSharedObject<cAbstractObject>& left,
                                kstd::tSharedObject<cAbstractObject>& right) override;
    /// Runtime error 1200.
    void applyRDefinedOperators(const cOperators::cOperatorDesc& op,
                                kstd::tSharedObject<cAbstractObject>& left,
                                kstd::tSharedObject<cAbstractObject>& right) override;
    /// Runtime error 1403.
    [[nodiscard]] kstd::tAutoPtr<cAbstractObject>
    createFromOther(cTypeManager& typeMgr, const cAbstractObject& other) const override;
    /// Runtime error 1401 with the target's id.
    [[nodiscard]] kstd::tAutoPtr<cAbstractObject>
    convertToOther(cTypeManager& typeMgr, const cAbstractObject& object,
                   const cAbstractType& target) const override;
    /// A tGenericObject<cBITArray, bool> (no cArrayObject) with the name.
    [[nodiscard]] cAbstractObject* createObject(cTypeManager& typeMgr, cScope& scope,
                                                const kstd::tConstArrayRef<char>& name) override;
    /// The elements, each as its own object labelled by its index.
    void flatSerialize(const cAbstractObject& object, ksa::cAbstractSerializer& out,
                       int flags) const override;
    /// Replaces the elements by those read up to the end of the context.
    void flatDeserialize(cAbstractObject& object, ksa::cAbstractDeserializer& in,
                         int flags) override;
    /// Removes all elements.
    void destruct(kstd::tSharedObject<cAbstractObject>& object) override;
    /// A new cBuildInArrayConstructor.
    [[nodiscard]] kstd::tAutoPtr<cAbstractFunction> userConstructor(cTypeManager& typeMgr,
                                                                    cScope& scope) override;

    /// The truth of the object's array: always false (internal error for no array object).
    [[nodiscard]] static bool isTrue(const cAbstractObject& object);
    /// Does nothing.
    static void setConstValue(cAbstractObject& object, bool value);
};

/// The array constructor "array<>": 0 to 1 argument (an array whose elements are copied).
class cBuildInArrayConstructor : public cAbstractFunction {
public:
    cBuildInArrayConstructor(cScope& scope, cTypeManager& typeMgr);
    /// Repeated construction (a this object): unless static, the elements are replaced by
    /// copies of the argument's (none without one); the result is empty. First
    /// construction: the item below the call frame holds the element template (assertion
    /// "pTemplateObject != 0"); the array levels of the frame's declared type are built
    /// around it and the argument's elements copied in; the result is the new array.
    kstd::tAutoPtr<cAbstractObject> exec(cScope& scope,
                                         const kstd::tSharedObject<cAbstractObject>& thisObject,
                                         unsigned int n,
                                         cExpressionCompiler::cCalcStack& stack) override;
};

/// One array method; what it does is chosen by its kind.
class cBuiltInFunctionArrayMethod : public cAbstractFunction {
public:
    enum Kind { Append, Remove, Size, SetSize, Empty, Clear, Insert };
    cBuiltInFunctionArrayMethod(cTypeManager& typeMgr, cAbstractType& owner, Kind kind);
    kstd::tAutoPtr<cAbstractObject> exec(cScope& scope,
                                         const kstd::tSharedObject<cAbstractObject>& thisObject,
                                         unsigned int n,
                                         cExpressionCompiler::cCalcStack& stack) override;

private:
    Kind mKind;
};

/// The methods by their own names.
class cBuiltInFunctionArrayAppend : public cBuiltInFunctionArrayMethod {
public:
    cBuiltInFunctionArrayAppend(cTypeManager& typeMgr, cAbstractType& owner)
        : cBuiltInFunctionArrayMethod(typeMgr, owner, Append) {}
};
class cBuiltInFunctionArrayRemove : public cBuiltInFunctionArrayMethod {
public:
    cBuiltInFunctionArrayRemove(cTypeManager& typeMgr, cAbstractType& owner)
        : cBuiltInFunctionArrayMethod(typeMgr, owner, Remove) {}
};
class cBuiltInFunctionArraySize : public cBuiltInFunctionArrayMethod {
public:
    cBuiltInFunctionArraySize(cTypeManager& typeMgr, cAbstractType& owner)
        : cBuiltInFunctionArrayMethod(typeMgr, owner, Size) {}
};
class cBuiltInFunctionArraySetSize : public cBuiltInFunctionArrayMethod {
public:
    cBuiltInFunctionArraySetSize(cTypeManager& typeMgr, cAbstractType& owner)
        : cBuiltInFunctionArrayMethod(typeMgr, owner, SetSize) {}
};
class cBuiltInFunctionArrayEmpty : public cBuiltInFunctionArrayMethod {
public:
    cBuiltInFunctionArrayEmpty(cTypeManager& typeMgr, cAbstractType& owner)
        : cBuiltInFunctionArrayMethod(typeMgr, owner, Empty) {}
};
class cBuiltInFunctionArrayClear : public cBuiltInFunctionArrayMethod {
public:
    cBuiltInFunctionArrayClear(cTypeManager& typeMgr, cAbstractType& owner)
        : cBuiltInFunctionArrayMethod(typeMgr, owner, Clear) {}
};
class cBuiltInFunctionArrayInsert : public cBuiltInFunctionArrayMethod {
public:
    cBuiltInFunctionArrayInsert(cTypeManager& typeMgr, cAbstractType& owner)
        : cBuiltInFunctionArrayMethod(typeMgr, owner, Insert) {}
};

} // namespace ksl
