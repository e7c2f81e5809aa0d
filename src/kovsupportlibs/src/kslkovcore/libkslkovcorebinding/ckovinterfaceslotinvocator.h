// ksl::cKovInterfaceSlotInvocator: the script function made on demand for one public slot
// of a component or interface; it calls the slot synchronously across the binary
// serialization and turns the results back into script values.
#pragma once

#include "kov_core/rmi/cconnectable.h"
#include "kov_core/rmi/pivoid.h"
#include "kov_sl/functions/cabstractfunction.h"

#include <string_view>

namespace krmi {
class cPublicSlot;
}

namespace ksl {

/// Borrows the public slot until the KovInterface object it came from loses its component
/// (sltForgetSlot); from then on every call fails. Named after the slot's return type name,
/// any argument count, exceptions by-passed except those raised inside the slot.
class cKovInterfaceSlotInvocator : public cAbstractFunction, public krmi::cConnectable {
public:
    cKovInterfaceSlotInvocator(cTypeManager& typeMgr, const krmi::cPublicSlot& slot);
    ~cKovInterfaceSlotInvocator() override;

    /// Forgets the public slot.
    piVoid sltForgetSlot();
    /// Calls the slot with the n arguments; writes the changed reference arguments back and
    /// returns the result (none for piVoid). On failure nothing is popped.
    kstd::tAutoPtr<cAbstractObject> exec(cScope& scope,
                                         const kstd::tSharedObject<cAbstractObject>& thisObject,
                                         unsigned int n,
                                         cExpressionCompiler::cCalcStack& stack) override;

private:
    const krmi::cPublicSlot* mpSlot;
};

/// Whether a framework type name denotes a byte array (it contains "ByteArray").
[[nodiscard]] inline bool isByteArrayTypeName(std::string_view typeName) noexcept {
    return typeName.find("ByteArray") != std::string_view::npos;
}

} // namespace ksl
