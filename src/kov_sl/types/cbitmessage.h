// ksl::cBITMessage: the built-in script type "message", a translatable kucs::cLIMessage that
// scripts build with "<<" and whose number format the methods shape.
#pragma once

#include "kov_core/ucs/climessage.h"
#include "kov_sl/functions/cabstractfunction.h"
#include "kov_sl/objects/tgenericobject.h"
#include "kov_sl/types/cabstracttype.h"

namespace ksl {

/// Type id 110, name "message". A value (tMessageObject) keeps its message in the "other"
/// member of its payload; createObject leaves it empty until the constructor, setConstValue,
/// a conversion or a copy fills it (reading an empty one is an assertion failure). The method
/// scope "BITMessageScope" is made by the first instance of a type manager and shared by
/// later instances once the message type is registered.
class cBITMessage : public cAbstractType {
public:
    explicit cBITMessage(cTypeManager& typeMgr);
    cBITMessage(const cBITMessage& other) = default;
    cBITMessage& operator=(const cBITMessage& other) = default;
    ~cBITMessage() override;

    /// False.
    [[nodiscard]] bool isComplexType() const override;
    /// "<<": only NoCommonType and RightMayBeConst; every other row its own flags.
    [[nodiscard]] unsigned int operationFlags(const cOperators::cOperatorDesc& op) const override;
    /// "<<" binds a bool, int, uint, double or string (a string sets the key while it is
    /// empty) in place and chains; other types: "Unsupported type for message!". "=" copies
    /// the (converted) right message. Any other operator: the internal invalid-operator error.
    void applyRLDefinedOperators(const cOperators::cOperatorDesc& op,
                                 kstd::tSharedObject<cAbstractObject>& left,
                                 kstd::tSharedObject<cAbstractObject>& right) override;
    /// Runtime error 1406.
    void applyLDefinedOperators(const cOperators::cOperatorDesc& op,
                                kstd::tSharedObject<cAbstractObject>& left,
                                kstd::tSharedObject<cAbstractObject>& right) override;
    /// The internal invalid-operator error.
    void applyRDefinedOperators(const cOperators::cOperatorDesc& op,
                                kstd::tSharedObject<cAbstractObject>& left,
                                kstd::tSharedObject<cAbstractObject>& right) override;
    /// From a string only: its text as ASCII ("?" for other characters) is the key; else
    /// runtime error 1403.
    [[nodiscard]] kstd::tAutoPtr<cAbstractObject>
    createFromOther(cTypeManager& typeMgr, const cAbstractObject& other) const override;
    /// To string only: the untranslated text; else runtime error 1401.
    [[nodiscard]] kstd::tAutoPtr<cAbstractObject>
    convertToOther(cTypeManager& typeMgr, const cAbstractObject& object,
                   const cAbstractType& target) const override;
    /// A named message value holding no message yet.
    [[nodiscard]] cAbstractObject* createObject(cTypeManager& typeMgr, cScope& scope,
                                                const kstd::tConstArrayRef<char>& name) override;
    /// The message record (key and bound values).
    void flatSerialize(const cAbstractObject& object, ksa::cAbstractSerializer& out,
                       int flags) const override;
    /// Reads a message record into the value.
    void flatDeserialize(cAbstractObject& object, ksa::cAbstractDeserializer& in,
                         int flags) override;
    /// A new cBuildInMessageConstructor.
    [[nodiscard]] kstd::tAutoPtr<cAbstractFunction> userConstructor(cTypeManager& typeMgr,
                                                                    cScope& scope) override;

    /// False: a message is never true.
    [[nodiscard]] static bool isTrue(const cAbstractObject& object);
    /// Puts a copy of message into the value, in place.
    static void setConstValue(cAbstractObject& object, const kucs::cLIMessage& message);
    /// The value's message; assertion failure when it holds none, the wrong-type error of
    /// the value holder when it holds something else.
    [[nodiscard]] static kucs::cLIMessage& message(cAbstractObject& object);
    [[nodiscard]] static const kucs::cLIMessage& message(const cAbstractObject& object);
};

/// A message value.
using tMessageObject = tGenericObject<cBITMessage, kucs::cLIMessage>;

/// The constructor "message": 0 to 1 argument, converted to a message.
class cBuildInMessageConstructor : public cAbstractFunction {
public:
    cBuildInMessageConstructor(cScope& scope, cTypeManager& typeMgr, cAbstractType& type);
    /// With a this object that is not static, its value becomes the argument's or an empty
    /// message and the result is empty; without one, a new object made from the call
    /// frame's declared type and filled the same way is the result.
    kstd::tAutoPtr<cAbstractObject> exec(cScope& scope,
                                         const kstd::tSharedObject<cAbstractObject>& thisObject,
                                         unsigned int n,
                                         cExpressionCompiler::cCalcStack& stack) override;

private:
    cAbstractType& mType;
};

/// One number-format method of a message; what it changes is chosen by its kind. Each
/// changes the message in place and returns a copy of the value; a rejected value (a base
/// outside 2..36) leaves the message unchanged.
class cBuiltInFunctionMessageFormat : public cAbstractFunction {
public:
    enum Kind {
        SetPrecision,
        SetBase,
        SetFixedWidth,
        AddIntegerPart,
        AddFractionalPart,
        SetUpperCase,
        SetLowerCase
    };
    cBuiltInFunctionMessageFormat(cTypeManager& typeMgr, cAbstractType& owner, Kind kind);
    kstd::tAutoPtr<cAbstractObject> exec(cScope& scope,
                                         const kstd::tSharedObject<cAbstractObject>& thisObject,
                                         unsigned int n,
                                         cExpressionCompiler::cCalcStack& stack) override;

private:
    Kind mKind;
};

/// The methods by their own names.
class cBuiltInFunctionMessageSetPrecision : public cBuiltInFunctionMessageFormat {
public:
    cBuiltInFunctionMessageSetPrecision(cTypeManager& typeMgr, cAbstractType& owner)
        : cBuiltInFunctionMessageFormat(typeMgr, owner, SetPrecision) {}
};
class cBuiltInFunctionMessageSetBase : public cBuiltInFunctionMessageFormat {
public:
    cBuiltInFunctionMessageSetBase(cTypeManager& typeMgr, cAbstractType& owner)
        : cBuiltInFunctionMessageFormat(typeMgr, owner, SetBase) {}
};
class cBuiltInFunctionMessageSetFixedWidth : public cBuiltInFunctionMessageFormat {
public:
    cBuiltInFunctionMessageSetFixedWidth(cTypeManager& typeMgr, cAbstractType& owner)
        : cBuiltInFunctionMessageFormat(typeMgr, owner, SetFixedWidth) {}
};
class cBuiltInFunctionAddIntegerPart : public cBuiltInFunctionMessageFormat {
public:
    cBuiltInFunctionAddIntegerPart(cTypeManager& typeMgr, cAbstractType& owner)
        : cBuiltInFunctionMessageFormat(typeMgr, owner, AddIntegerPart) {}
};
class cBuiltInFunctionAddFractionalPart : public cBuiltInFunctionMessageFormat {
public:
    cBuiltInFunctionAddFractionalPart(cTypeManager& typeMgr, cAbstractType& owner)
        : cBuiltInFunctionMessageFormat(typeMgr, owner, AddFractionalPart) {}
};
class cBuiltInFunctionSetUpperCase : public cBuiltInFunctionMessageFormat {
public:
    cBuiltInFunctionSetUpperCase(cTypeManager& typeMgr, cAbstractType& owner)
        : cBuiltInFunctionMessageFormat(typeMgr, owner, SetUpperCase) {}
};
class cBuiltInFunctionSetLowerCase : public cBuiltInFunctionMessageFormat {
public:
    cBuiltInFunctionSetLowerCase(cTypeManager& typeMgr, cAbstractType& owner)
        : cBuiltInFunctionMessageFormat(typeMgr, owner, SetLowerCase) {}
};

} // namespace ksl
