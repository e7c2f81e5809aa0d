// ksl::cBITString: the built-in script type "string", a Unicode text (kucs::cString) with
// the methods length, at, toInt, toDouble and serializeAsAsciiString.
#pragma once

#include "kov_core/std/tconstarrayref.h"
#include "kov_core/ucs/cstring.h"
#include "kov_sl/functions/cabstractfunction.h"
#include "kov_sl/objects/tgenericobject.h"
#include "kov_sl/types/cabstracttype.h"

namespace ksl {

/// Type id 80, name "string". A value (tStringObject) keeps its text in the text member of
/// its payload; the payload's integer word is the ASCII mark (1: flat serialization writes
/// 8-bit ASCII). The method scope "tBITStringScope" is made by the first instance of a type
/// manager and shared by later instances once the string type is registered.
class cBITString : public cAbstractType {
public:
    /// The largest text "*=" may produce, in code points; a larger result is refused.
    static constexpr std::uint64_t MaxRepeatedLength = 0x10000000u;

    explicit cBITString(cTypeManager& typeMgr);
    cBITString(const cBITString& other) = default;
    cBITString& operator=(const cBITString& other) = default;
    ~cBITString() override;

    /// False.
    [[nodiscard]] bool isComplexType() const override;
    /// "*=": only NoCommonType and RightMayBeConst; every other row its own flags.
    [[nodiscard]] unsigned int operationFlags(const cOperators::cOperatorDesc& op) const override;
    /// "+" (a new string), "==" / "!=" (int 1 or 0), "?", "=" (text copied, mark kept),
    /// "+=" (a string, or an int/uint as the character of its low 8 bits), "*=" (n more
    /// copies; a negative count or a result above MaxRepeatedLength raises a
    /// kstd::cRuntimeException and leaves the text). A right operand of "=" that is no
    /// string is converted (a number: runtime error 1403). "&", "^", "|", "-=", "/=" ..
    /// ">>=": runtime error 1200; others: the internal invalid-operator error.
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
    /// From bytes only (decoded as UTF-8); else runtime error 1403.
    [[nodiscard]] kstd::tAutoPtr<cAbstractObject>
    createFromOther(cTypeManager& typeMgr, const cAbstractObject& other) const override;
    /// To bytes only (encoded as UTF-8); else runtime error 1401.
    [[nodiscard]] kstd::tAutoPtr<cAbstractObject>
    convertToOther(cTypeManager& typeMgr, const cAbstractObject& object,
                   const cAbstractType& target) const override;
    /// A named empty string.
    [[nodiscard]] cAbstractObject* createObject(cTypeManager& typeMgr, cScope& scope,
                                                const kstd::tConstArrayRef<char>& name) override;
    /// The text, as ASCII with "?" when the value is marked.
    void flatSerialize(const cAbstractObject& object, ksa::cAbstractSerializer& out,
                       int flags) const override;
    /// Reads what flatSerialize wrote, by the target's mark; the mark is cleared.
    void flatDeserialize(cAbstractObject& object, ksa::cAbstractDeserializer& in,
                         int flags) override;
    /// Empty text, mark 0.
    void destruct(kstd::tSharedObject<cAbstractObject>& object) override;
    /// A new cBuildInStringConstructor named "string".
    [[nodiscard]] kstd::tAutoPtr<cAbstractFunction> userConstructor(cTypeManager& typeMgr,
                                                                    cScope& scope) override;

    /// True when the text is not empty.
    [[nodiscard]] static bool isTrue(const cAbstractObject& object);
    /// The UTF-8 text decoded, as fresh payload (mark 0).
    static void setConstValue(cAbstractObject& object, const kstd::tConstArrayRef<char>& text);
    /// A copy of text as fresh payload (mark 0).
    static void setConstValue(cAbstractObject& object, const kucs::cString& text);
    /// to becomes a copy of from in the memory it has when that is large enough (which it
    /// keeps for later texts); nothing for the same text.
    static void assignText(kucs::cString& to, const kucs::cString& from);
};

/// A string value.
using tStringObject = tGenericObject<cBITString, kucs::cString>;

/// "length": the number of code points as an int.
class cBuiltInFunctionStringLength : public cAbstractFunction {
public:
    cBuiltInFunctionStringLength(cTypeManager& typeMgr, cAbstractType& owner);
    kstd::tAutoPtr<cAbstractObject> exec(cScope& scope,
                                         const kstd::tSharedObject<cAbstractObject>& thisObject,
                                         unsigned int n,
                                         cExpressionCompiler::cCalcStack& stack) override;
};

/// "at(int)": the code point at the index (low 32 bits); the range error of tArray::at.
class cBuiltInFunctionStringAt : public cAbstractFunction {
public:
    cBuiltInFunctionStringAt(cTypeManager& typeMgr, cAbstractType& owner);
    kstd::tAutoPtr<cAbstractObject> exec(cScope& scope,
                                         const kstd::tSharedObject<cAbstractObject>& thisObject,
                                         unsigned int n,
                                         cExpressionCompiler::cCalcStack& stack) override;
};

/// "toInt([base])": the text parsed as an integer in the base (default 10; the argument's
/// integer word, not converted); the number-conversion errors for a bad base or text.
class cBuiltInFunctionStringToInt : public cAbstractFunction {
public:
    cBuiltInFunctionStringToInt(cTypeManager& typeMgr, cAbstractType& owner);
    kstd::tAutoPtr<cAbstractObject> exec(cScope& scope,
                                         const kstd::tSharedObject<cAbstractObject>& thisObject,
                                         unsigned int n,
                                         cExpressionCompiler::cCalcStack& stack) override;
};

/// "toDouble": the text parsed as a double.
class cBuiltInFunctionStringToDouble : public cAbstractFunction {
public:
    cBuiltInFunctionStringToDouble(cTypeManager& typeMgr, cAbstractType& owner);
    kstd::tAutoPtr<cAbstractObject> exec(cScope& scope,
                                         const kstd::tSharedObject<cAbstractObject>& thisObject,
                                         unsigned int n,
                                         cExpressionCompiler::cCalcStack& stack) override;
};

/// "serializeAsAsciiString": marks the string ASCII in place and returns a copy of it.
class cBuiltInFunctionSerializeAsAsciiString : public cAbstractFunction {
public:
    cBuiltInFunctionSerializeAsAsciiString(cTypeManager& typeMgr, cAbstractType& owner);
    kstd::tAutoPtr<cAbstractObject> exec(cScope& scope,
                                         const kstd::tSharedObject<cAbstractObject>& thisObject,
                                         unsigned int n,
                                         cExpressionCompiler::cCalcStack& stack) override;
};

} // namespace ksl
