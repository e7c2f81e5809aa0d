// ksl::cStructObject: a value of a struct type declared in a script. It owns a private copy
// of its struct type whose member scope holds the value's members, and the statement that
// creates those members.
#pragma once

#include "kov_core/std/tconstarrayref.h"
#include "kov_sl/objects/cabstractobject.h"

#include <memory>

namespace ksl {

class cScope;
class cStatementBase;
class cStructInitializationStatement;
class cStructType;

/// Owns its struct type copy and its initialisation statement (which refers to that
/// copy). A new value has no members until the statement has run; a copy made by
/// createCopy carries copies of the members and never runs its statement.
class cStructObject : public cAbstractObject {
public:
    /// A value of the struct type typeName as seen from scope (flags 7), without members.
    /// Runtime errors 1405 (unknown name) and 1417 (no struct).
    cStructObject(cTypeManager& typeMgr, cScope& scope, const kstd::tConstArrayRef<char>& typeName);
    /// The base fields and a copy of other's type, without members.
    cStructObject(const cStructObject& other);
    cStructObject& operator=(const cStructObject&) = delete;
    ~cStructObject() override;

    /// A value with copies of every member, under the same parent scope.
    [[nodiscard]] cAbstractObject* createCopy() const override;
    /// The same as createCopy().
    [[nodiscard]] cAbstractObject* createTmpCopy() const override;
    /// Each raises the internal error "array not contains a value": a struct has no payload.
    void setVarData(const tVarData& data) override;
    [[nodiscard]] tVarData& varData() override;
    [[nodiscard]] const tVarData& varData() const override;
    [[nodiscard]] cAbstractType& type() override;
    [[nodiscard]] const cAbstractType& type() const override;
    /// False.
    [[nodiscard]] bool isTrue() const override;
    /// A static value creates its members once: later runs of its statement skip them.
    void setStatic(bool isStatic) override;
    /// "struct".
    [[nodiscard]] kstd::cAsciiString toString() const override;
    [[nodiscard]] cStructObject& structObjectType() override { return *this; }
    [[nodiscard]] const cStructObject& structObjectType() const override { return *this; }

    /// The member scope.
    [[nodiscard]] const cScope& constScope() const;
    /// The initialisation statement.
    [[nodiscard]] cStatementBase& declarationSequence();

private:
    std::unique_ptr<cStructType> mpStructType;
    std::unique_ptr<cStructInitializationStatement> mpInitialization;
};

} // namespace ksl
