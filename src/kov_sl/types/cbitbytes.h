// ksl::cBITBytes: the built-in script type "bytes", a raw byte array in one value, with
// its methods length, at and clear.
// Parallel to cbitstring.h on purpose: bytes and string offer the same operations per element.
#pragma once

#include "kov_core/std/tarray.h"
#include "kov_sl/functions/cabstractfunction.h"
#include "kov_sl/objects/tgenericobject.h"
#include "kov_sl/types/cabstracttype.h"

namespace ksl {

/// Type id 70, name "bytes". A value (tBytesObject) keeps its bytes in the bytes member of
/// its payload. The method scope "tBITBytesScope" (length, at, clear) is made by the first
/// instance of a type manager and shared by every later instance once the type manager
/// knows the registered bytes type.
class cBITBytes : public cAbstractType {
public:
    explicit cBITBytes(cTypeManager& typeMgr);
    cBITBytes(const cBITBytes& other) = default;
    cBITBytes& operator=(const cBITBytes& other) = default;
    ~cBITBytes() override;

    /// False.
    [[nodiscard]] bool isComplexType() const override;
    /// "+" (concatenation), "==" and "!=" (int 1 or 0), "?", "=" (copy) and "+=" (append
    /// bytes, or a string's ASCII form with "?" for other characters; any other type:
    /// "Unsupported type for bytes!"). A right operand of "=" that is no bytes is converted
    /// with convertObject (a string gives its UTF-8 bytes, a number runtime error 1403), so
    /// the left value never ends without bytes. "&", "^", "|", "-=", "/=" .. ">>=": runtime
    /// error 1200; any other operator: the internal invalid-operator error.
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
    /// A new empty bytes value with the name.
    [[nodiscard]] cAbstractObject* createObject(cTypeManager& typeMgr, cScope& scope,
                                                const kstd::tConstArrayRef<char>& name) override;
    /// The byte array as one block.
    void flatSerialize(const cAbstractObject& object, ksa::cAbstractSerializer& out,
                       int flags) const override;
    /// Reads a block and swaps it into the value.
    void flatDeserialize(cAbstractObject& object, ksa::cAbstractDeserializer& in,
                         int flags) override;
    /// Empties the value.
    void destruct(kstd::tSharedObject<cAbstractObject>& object) override;
    /// A new cBuildInStringConstructor named "bytes".
    [[nodiscard]] kstd::tAutoPtr<cAbstractFunction> userConstructor(cTypeManager& typeMgr,
                                                                    cScope& scope) override;

    /// True when the value holds at least one byte.
    [[nodiscard]] static bool isTrue(const cAbstractObject& object);
    /// Stores a copy of bytes as fresh payload.
    static void setConstValue(cAbstractObject& object, const kstd::tConstArrayRef<char>& bytes);
    static void setConstValue(cAbstractObject& object, const kstd::tArray<char>& bytes);

private:
    cTypeManager* mpTypeMgr;
};

/// A bytes value.
using tBytesObject = tGenericObject<cBITBytes, kstd::tArray<char>>;

/// "length": the number of bytes as an int.
class cBuiltInFunctionArrayLength : public cAbstractFunction {
public:
    cBuiltInFunctionArrayLength(cTypeManager& typeMgr, cAbstractType& owner);
    kstd::tAutoPtr<cAbstractObject> exec(cScope& scope,
                                         const kstd::tSharedObject<cAbstractObject>& thisObject,
                                         unsigned int n,
                                         cExpressionCompiler::cCalcStack& stack) override;
};

/// "at(int)": the byte at the index (low 32 bits, unsigned) sign-extended to an int; the
/// range error of tArray::at beyond the end.
class cBuiltInFunctionArrayAt : public cAbstractFunction {
public:
    cBuiltInFunctionArrayAt(cTypeManager& typeMgr, cAbstractType& owner);
    kstd::tAutoPtr<cAbstractObject> exec(cScope& scope,
                                         const kstd::tSharedObject<cAbstractObject>& thisObject,
                                         unsigned int n,
                                         cExpressionCompiler::cCalcStack& stack) override;
};

/// "clear": empties the value in place.
class cBuiltInFunctionClear : public cAbstractFunction {
public:
    cBuiltInFunctionClear(cTypeManager& typeMgr, cAbstractType& owner);
    kstd::tAutoPtr<cAbstractObject> exec(cScope& scope,
                                         const kstd::tSharedObject<cAbstractObject>& thisObject,
                                         unsigned int n,
                                         cExpressionCompiler::cCalcStack& stack) override;
};

} // namespace ksl
