// kmva::cDMVMMPhysical: the data-model node whose value is a physical buffer.
#pragma once

#include "lib_vmm/core/cvmmphysical.h"
#include "lib_vmm/core/vmmtypenames.h"
#include "mva2/kov_mva/model/tgenericnode.h"

namespace kmva {

extern template class tDMTypedUI<cVMMPhysical, cBasicModelProperties>;
extern template class tGenericNode<cVMMPhysical, cBasicModelProperties>;

/// A node of type "cVMMPhysical". As a model node it owns its buffer and its basic
/// properties; as a view node it uses those of its model node. The node does not listen to
/// its buffer: byte changes reach only the buffer's own signals, while assigning a buffer to
/// the node submits it (sigValueChanged). Serialized as the node's label, the buffer's page
/// records (flag 1) and "Flags" (flag 2).
class cDMVMMPhysical : public tGenericNode<cVMMPhysical, cBasicModelProperties> {
public:
    using tGenericNode::operator=;
    /// A model node owning a copy of buffer.
    cDMVMMPhysical(const kstd::cAsciiString& name, const cVMMPhysical& buffer);
    /// A model node owning a new default physical buffer.
    explicit cDMVMMPhysical(const kstd::cAsciiString& name);
    /// A view node bound to node's model node; another value type raises the
    /// incompatible-models error.
    explicit cDMVMMPhysical(cAbstractNodeUI& node);
    /// A view node bound to other; the buffer is not copied.
    cDMVMMPhysical(cDMVMMPhysical& other);
};

} // namespace kmva
