// ksl::cStructType: the type of a struct declared in a script. Its member scope holds the
// declared members (and, in the copy each struct value owns, that value's members); its
// declaration sequence creates the members of every new value.
#pragma once

#include "kov_core/std/tconstarrayref.h"
#include "kov_sl/core/cexpressioncompiler.h"
#include "kov_sl/core/cscope.h"
#include "kov_sl/types/cabstracttype.h"

namespace ksl {

/// Type id 100, named after the struct. Owns its member scope (named "tStructScope", no
/// parent until reparented, entries shared with the type it was copied from) and the
/// compiled member declarations. Functions and nested types of the scope are shared by all
/// copies; member objects belong to one copy each once the copy has cleared the scope.
class cStructType : public cAbstractType {
public:
    /// Empty member scope and declaration sequence.
    cStructType(cTypeManager& typeMgr, const kstd::tConstArrayRef<char>& name);
    /// Copies the member scope (entries shared, without parent) and the declaration
    /// sequence; takes over the name with type id 100.
    cStructType(const cStructType& other);
    cStructType& operator=(const cStructType&) = delete;
    ~cStructType() override;

    /// "=" member by member, "==" and "!=" giving a bool, "?:" nothing; the other binary
    /// operators of the assignment family and the bitwise and logical ones raise runtime
    /// error 1200, any other the internal "Invalid operator!" error. The assignment family
    /// converts the right operand first (runtime error 1400 for another struct).
    void applyRLDefinedOperators(const cOperators::cOperatorDesc& op,
                                 kstd::tSharedObject<cAbstractObject>& left,
                                 kstd::tSharedObject<cAbstractObject>& right) override;
    /// Runtime error 1200 for the operand.
    void applyLDefinedOperators(const cOperators::cOperatorDesc& op,
                                kstd::tSharedObject<cAbstractObject>& left,
                                kstd::tSharedObject<cAbstractObject>& right) override;
    /// Runtime error 1200 for the operand.
    void applyRDefinedOperators(const cOperators::cOperatorDesc& op,
                                kstd::tSharedObject<cAbstractObject>& left,
                                kstd::tSharedObject<cAbstractObject>& right) override;
    /// A new struct value of this type's name as seen from scope, named name, without
    /// members (runtime errors 1405 and 1417 from the lookup).
    [[nodiscard]] cAbstractObject* createObject(cTypeManager& typeMgr, cScope& scope,
                                                const kstd::tConstArrayRef<char>& name) override;
    /// The value's members through its member scope; no framing of its own.
    void flatSerialize(const cAbstractObject& object, ksa::cAbstractSerializer& out,
                       int flags) const override;
    void flatDeserialize(cAbstractObject& object, ksa::cAbstractDeserializer& in,
                         int flags) override;
    /// Nothing: a value keeps its members when its scope is left.
    void destruct(kstd::tSharedObject<cAbstractObject>& object) override;
    /// A new cStructConstructor named like the struct, declared in scope.
    [[nodiscard]] kstd::tAutoPtr<cAbstractFunction> userConstructor(cTypeManager& typeMgr,
                                                                    cScope& scope) override;
    /// The member scope.
    [[nodiscard]] cScope* hasScope() const override;
    [[nodiscard]] cStructType* isStructType() override { return this; }
    [[nodiscard]] const cStructType* isStructType() const override { return this; }

    [[nodiscard]] cScope& scope() noexcept { return mScope; }
    [[nodiscard]] const cScope& scope() const noexcept { return mScope; }
    [[nodiscard]] cExpressionCompiler::tSequence& declarationSequence() noexcept {
        return mDeclarationSequence;
    }
    /// Replaces the declaration sequence by a copy of sequence.
    void setDeclarationSequence(const cExpressionCompiler::tSequence& sequence);

    /// False: a struct value in a condition is false.
    [[nodiscard]] static bool isTrue(const cAbstractObject& object);
    /// Does nothing.
    static void setConstValue(cAbstractObject& object, bool value);

private:
    /// The members of left and right compared one by one with op (== or !=); stop is the
    /// member result that ends the loop. left becomes a new bool: whether a member stopped
    /// the loop, negated for ==.
    void compareMembers(const cOperators::cOperatorDesc& op, kstd::tSharedObject<cAbstractObject>& left,
                        const cAbstractObject& right, bool stop);

    cTypeManager* mpTypeMgr;
    mutable cScope mScope;
    cExpressionCompiler::tSequence mDeclarationSequence;
};

} // namespace ksl
