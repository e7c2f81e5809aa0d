// The methods that model-bound script types share (setOnChange, setEnabled, value, ...):
// one small function class per method, acting on the node behind the this-object.
#pragma once

#include "kov_core/std/tautoptr.h"
#include "kov_core/std/tsharedobject.h"
#include "kov_sl/functions/cabstractfunction.h"

#include <cstdint>

namespace kmva {
class cBasicModelProperties;
class cRangeModelProperties;
} // namespace kmva

class cAbstractKVSObject;

/// Base of the node methods: a function in the type manager's global scope whose type() is
/// the owner type (borrowed: the type's scope owns the method). exec() of every method
/// raises the assertion "__this != 0" without a this-object, runtime error 1414 for a
/// this-object that is not model-bound, and pops its arguments.
class cNodeMethod : public ksl::cAbstractFunction {
public:
    using tHandle = kstd::tSharedObject<ksl::cAbstractObject>;
    using tResult = kstd::tAutoPtr<ksl::cAbstractObject>;
    using tStack = ksl::cExpressionCompiler::cCalcStack;

protected:
    cNodeMethod(ksl::cTypeManager& typeMgr, ksl::cAbstractType& ownerType, const char* name,
                const char* paramDesc, unsigned int minArgs, unsigned int maxArgs);

    /// The this-object's model-bound view (see the class comment).
    [[nodiscard]] static cAbstractKVSObject& self(const tHandle& thisObject);
    /// The body of setEnabled, setReadable and setWriteable: the one argument as bool into
    /// the node's flag through setter.
    tResult setFlag(const tHandle& thisObject, unsigned int n, tStack& stack,
                    void (kmva::cBasicModelProperties::*setter)(bool));
    /// The body of setMaximum and setMinimum: the one argument as int into the IntModel
    /// node's range through setter; the bug exception with key otherwise.
    tResult setLimit(const tHandle& thisObject, unsigned int n, tStack& stack,
                     void (kmva::cRangeModelProperties::*setter)(std::int64_t), const char* key);
    /// A copy of argument k of n converted to type (convertObject's errors pass on).
    [[nodiscard]] tHandle argument(tStack& stack, unsigned int n, unsigned int k,
                                   const ksl::cAbstractType& type) const;
};

/// setOnChange(funcName [, thisObject]): the object's on-change handler; a function name
/// that is no string raises "Function <object>.onChange needs a string as argument.".
class cMthSetOnChangedCB : public cNodeMethod {
public:
    cMthSetOnChangedCB(ksl::cTypeManager& typeMgr, ksl::cAbstractType& ownerType);
    tResult exec(ksl::cScope& scope, const tHandle& thisObject, unsigned int n,
                 tStack& stack) override;
};

/// setEnabled(bool): the node's enabled flag (submits the properties); nothing without node.
class cMthModelSetEnabled : public cNodeMethod {
public:
    cMthModelSetEnabled(ksl::cTypeManager& typeMgr, ksl::cAbstractType& ownerType);
    tResult exec(ksl::cScope& scope, const tHandle& thisObject, unsigned int n,
                 tStack& stack) override;
};

/// setReadable(bool): the same for the readable flag.
class cMthModelSetReadable : public cNodeMethod {
public:
    cMthModelSetReadable(ksl::cTypeManager& typeMgr, ksl::cAbstractType& ownerType);
    tResult exec(ksl::cScope& scope, const tHandle& thisObject, unsigned int n,
                 tStack& stack) override;
};

/// setWriteable(bool): the same for the writable flag.
class cMthModelSetWriteable : public cNodeMethod {
public:
    cMthModelSetWriteable(ksl::cTypeManager& typeMgr, ksl::cAbstractType& ownerType);
    tResult exec(ksl::cScope& scope, const tHandle& thisObject, unsigned int n,
                 tStack& stack) override;
};

/// submit(): the object's submit().
class cMthModelSubmit : public cNodeMethod {
public:
    cMthModelSubmit(ksl::cTypeManager& typeMgr, ksl::cAbstractType& ownerType);
    tResult exec(ksl::cScope& scope, const tHandle& thisObject, unsigned int n,
                 tStack& stack) override;
};

/// setAspect(name, desc): sets the description of the node's aspect name, adding it when
/// missing, then submits the node's properties.
class cMthSetAspect : public cNodeMethod {
public:
    cMthSetAspect(ksl::cTypeManager& typeMgr, ksl::cAbstractType& ownerType);
    tResult exec(ksl::cScope& scope, const tHandle& thisObject, unsigned int n,
                 tStack& stack) override;
};

/// getAspect(name): the description of the aspect, else the empty string.
class cMthGetAspect : public cNodeMethod {
public:
    cMthGetAspect(ksl::cTypeManager& typeMgr, ksl::cAbstractType& ownerType);
    tResult exec(ksl::cScope& scope, const tHandle& thisObject, unsigned int n,
                 tStack& stack) override;
};

/// setDefinition(name, text): stores text under name in the node's definitions.
class cMthSetDefinition : public cNodeMethod {
public:
    cMthSetDefinition(ksl::cTypeManager& typeMgr, ksl::cAbstractType& ownerType);
    tResult exec(ksl::cScope& scope, const tHandle& thisObject, unsigned int n,
                 tStack& stack) override;
};

/// getDefinition(name): the text under name (a missing name is entered empty); the empty
/// string without a node.
class cMthGetDefinition : public cNodeMethod {
public:
    cMthGetDefinition(ksl::cTypeManager& typeMgr, ksl::cAbstractType& ownerType);
    tResult exec(ksl::cScope& scope, const tHandle& thisObject, unsigned int n,
                 tStack& stack) override;
};

/// enabled(): the node's enabled flag; false without a node.
class cMthIsEnabled : public cNodeMethod {
public:
    cMthIsEnabled(ksl::cTypeManager& typeMgr, ksl::cAbstractType& ownerType);
    tResult exec(ksl::cScope& scope, const tHandle& thisObject, unsigned int n,
                 tStack& stack) override;
};

/// maximum(): the range maximum of an IntModel node; any other object or no node:
/// kstd::cBugException "Unsupported type for cMthModelMaximum (object <name>)!".
class cMthModelMaximum : public cNodeMethod {
public:
    cMthModelMaximum(ksl::cTypeManager& typeMgr, ksl::cAbstractType& ownerType);
    tResult exec(ksl::cScope& scope, const tHandle& thisObject, unsigned int n,
                 tStack& stack) override;
};

/// minimum(): the same for the minimum.
class cMthModelMinimum : public cNodeMethod {
public:
    cMthModelMinimum(ksl::cTypeManager& typeMgr, ksl::cAbstractType& ownerType);
    tResult exec(ksl::cScope& scope, const tHandle& thisObject, unsigned int n,
                 tStack& stack) override;
};

/// setMaximum(int): sets the range maximum of an IntModel node (same failure).
class cMthModelSetMaximum : public cNodeMethod {
public:
    cMthModelSetMaximum(ksl::cTypeManager& typeMgr, ksl::cAbstractType& ownerType);
    tResult exec(ksl::cScope& scope, const tHandle& thisObject, unsigned int n,
                 tStack& stack) override;
};

/// setMinimum(int): the same for the minimum.
class cMthModelSetMinimum : public cNodeMethod {
public:
    cMthModelSetMinimum(ksl::cTypeManager& typeMgr, ksl::cAbstractType& ownerType);
    tResult exec(ksl::cScope& scope, const tHandle& thisObject, unsigned int n,
                 tStack& stack) override;
};

/// currentIndex(): the current index of a GenericModel or StringModel node; else no value.
class cMthGetCurrentIndex : public cNodeMethod {
public:
    cMthGetCurrentIndex(ksl::cTypeManager& typeMgr, ksl::cAbstractType& ownerType);
    tResult exec(ksl::cScope& scope, const tHandle& thisObject, unsigned int n,
                 tStack& stack) override;
};

/// setCurrentIndex(int): sets it (submits the properties); else nothing.
class cMthSetCurrentIndex : public cNodeMethod {
public:
    cMthSetCurrentIndex(ksl::cTypeManager& typeMgr, ksl::cAbstractType& ownerType);
    tResult exec(ksl::cScope& scope, const tHandle& thisObject, unsigned int n,
                 tStack& stack) override;
};

/// value(): the node's value as a plain script value (createIntrinsic).
class cMthValue : public cNodeMethod {
public:
    cMthValue(ksl::cTypeManager& typeMgr, ksl::cAbstractType& ownerType);
    tResult exec(ksl::cScope& scope, const tHandle& thisObject, unsigned int n,
                 tStack& stack) override;

    /// object's value converted by its own type to int (IntModel), bool (BoolModel), string
    /// (StringModel), double (DoubleModel) or message (MessageModel); no value without a
    /// node or for any other object.
    [[nodiscard]] static tResult createIntrinsic(cAbstractKVSObject& object);
};
