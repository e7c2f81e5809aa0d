// The buffer script objects: script values of "cVMMPhysModel" and "cVMMLogicalModel", each
// bound to one buffer node.
#pragma once

#include "kov_core/rmi/pivoid.h"
#include "kov_core/std/casciistring.h"
#include "lib_vmm/core/cvmmlogical.h"
#include "lib_vmm/core/cvmmphysical.h"
#include "lib_vmmksl/ksltypes/ckvsvmmtypes.h"
#include "lib_vmmmva/cdmvmmlogical.h"
#include "lib_vmmmva/cdmvmmphysical.h"
#include "mva2/mva_ksl/types/mva/tkvsobject.h"

#include <cstdint>

extern template class tKVSObject<ksl::cKVSVMMPhysicalType, kmva::cDMVMMPhysical, cVMMPhysical>;
extern template class tKVSObject<ksl::cKVSVMMLogicalType, kmva::cDMVMMLogical, cVMMLogical>;

/// A physical buffer for scripts. Made from a name and a buffer it owns a new model node
/// holding a copy of the buffer; made from a node it works on a new view node of it (the
/// same buffer). Either way it follows the buffer's change and unmap signals and gives the
/// buffer UI data (cVMUIData) when it has none of that kind yet. A copy shares the node
/// and follows only the node's changes. Every change submits the on-change handler.
class cKVSVMMPhysicalObject
    : public tKVSObject<ksl::cKVSVMMPhysicalType, kmva::cDMVMMPhysical, cVMMPhysical> {
public:
    cKVSVMMPhysicalObject(ksl::cTypeManager& typeMgr, cMVA2KSL& binding,
                          const kstd::tConstArrayRef<char>& name, const cVMMPhysical& buffer);
    /// A node of another value type raises the incompatible-models error.
    cKVSVMMPhysicalObject(ksl::cTypeManager& typeMgr, cMVA2KSL& binding,
                          kmva::cAbstractNodeUI& node);
    cKVSVMMPhysicalObject(const cKVSVMMPhysicalObject& other) = default;
    ~cKVSVMMPhysicalObject() override;

    [[nodiscard]] ksl::cAbstractObject* createCopy() const override;
    [[nodiscard]] cKVSVMMPhysicalObject* isVMMPhysicalObject() override { return this; }
    /// Nothing: a buffer object caches no value.
    void applyVarData() override {}
    /// Submits the on-change handler; address and size are not used.
    piVoid sltVMMDataChanged(std::uint32_t address, std::uint32_t size);
};

/// A logical window for scripts, the same way as cKVSVMMPhysicalObject. A copy of a window
/// is another window onto the same target.
class cKVSVMMLogicalObject
    : public tKVSObject<ksl::cKVSVMMLogicalType, kmva::cDMVMMLogical, cVMMLogical> {
public:
    cKVSVMMLogicalObject(ksl::cTypeManager& typeMgr, cMVA2KSL& binding,
                         const kstd::tConstArrayRef<char>& name, const cVMMLogical& window);
    /// A node of another value type raises the incompatible-models error.
    cKVSVMMLogicalObject(ksl::cTypeManager& typeMgr, cMVA2KSL& binding,
                         kmva::cAbstractNodeUI& node);
    cKVSVMMLogicalObject(const cKVSVMMLogicalObject& other) = default;
    ~cKVSVMMLogicalObject() override;

    [[nodiscard]] ksl::cAbstractObject* createCopy() const override;
    [[nodiscard]] cKVSVMMLogicalObject* isVMMLogicalObject() override { return this; }
    void applyVarData() override {}
    /// Submits the on-change handler; address and size are not used.
    piVoid sltVMMDataChanged(std::uint32_t address, std::uint32_t size);
};
