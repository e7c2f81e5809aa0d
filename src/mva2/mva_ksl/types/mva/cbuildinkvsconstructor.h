// cBuildInKVSConstructor: the common steps of the constructor functions of the model-node
// script types: copy form, path form, name form and the type's own new-node form.
#pragma once

#include "kov_core/std/casciistring.h"
#include "kov_core/std/tautoptr.h"
#include "kov_core/std/tsharedobject.h"
#include "kov_sl/functions/cabstractfunction.h"

namespace kmva {
class cAbstractNodeUI;
} // namespace kmva
namespace ksl {
class cAbstractObject;
class cAbstractType;
} // namespace ksl

class cAbstractKVSObject;
class cMVA2KSL;

/// Base of cBuildInKVS<X>Constructor. Borrows its type object (the registered type, which
/// lives in the global scope with this function) and the binding core. A constructor
/// named after the type, 0 to maxArguments arguments, description paramDesc.
class cBuildInKVSConstructor : public ksl::cAbstractFunction {
public:
    /// The first step that yields an object wins: (1) exactly one argument of the own kind:
    /// a copy sharing its node; a temporary argument's node takes the declared variable's
    /// name; (2) a string first argument: the node that path names (view manager lookup
    /// with the binding's argument list), no node raises the view manager's error; (3) a
    /// declared variable whose name is a node of the current script model: that node;
    /// (4) createNew(). None: kstd::cRuntimeException "Invalid constructor parameters for
    /// creating an object of %name%!". Pops the n arguments.
    kstd::tAutoPtr<ksl::cAbstractObject>
    exec(ksl::cScope& scope, const kstd::tSharedObject<ksl::cAbstractObject>& thisObject,
         unsigned int n, ksl::cExpressionCompiler::cCalcStack& stack) override;

    [[nodiscard]] cMVA2KSL& binding() const noexcept { return *mpBinding; }
    [[nodiscard]] ksl::cAbstractType& constructedType() const noexcept { return *mpType; }

protected:
    cBuildInKVSConstructor(ksl::cTypeManager& typeMgr, ksl::cAbstractType& type, cMVA2KSL& binding,
                           const kstd::cAsciiString& paramDesc, unsigned int maxArguments);

    /// True when object is of the constructed kind (its own checked-cast query).
    [[nodiscard]] virtual bool isOwnKind(cAbstractKVSObject& object) const = 0;
    /// A new object on a new view node of node; node errors pass through.
    [[nodiscard]] virtual kstd::tAutoPtr<ksl::cAbstractObject>
    createOnNode(kmva::cAbstractNodeUI& node) = 0;
    /// The new-node form: an object on a new model node named name (the declared variable,
    /// or "tmp"), made from the arguments (first = null without arguments; the arguments
    /// lie in the calling convention's order: argument k of n at stack.at(n - 1 - k)),
    /// with its value written into the node; empty when this form does not apply. The
    /// caller adds the node to the current script model.
    [[nodiscard]] virtual kstd::tAutoPtr<ksl::cAbstractObject>
    createNew(const kstd::cAsciiString& name, unsigned int n,
              ksl::cExpressionCompiler::cCalcStack& stack) = 0;

private:
    ksl::cAbstractType* mpType;
    cMVA2KSL* mpBinding;
};
