// kmva::cDMVMMLogical: the data-model node whose value is a window onto another buffer.
#pragma once

#include "lib_vmm/core/cvmmlogical.h"
#include "lib_vmm/core/vmmtypenames.h"
#include "mva2/kov_mva/model/tgenericnode.h"

namespace kmva {

extern template class tDMTypedUI<cVMMLogical, cBasicModelProperties>;
extern template class tGenericNode<cVMMLogical, cBasicModelProperties>;

/// A node of type "cVMMLogical". As a model node it owns its window (not the window's
/// target) and its basic properties; as a view node it uses those of its model node.
/// Serialized as the node's label, the window (its version list and page records, flag 1)
/// and "Flags" (flag 2). Its destruction is traced on the debug output.
class cDMVMMLogical : public tGenericNode<cVMMLogical, cBasicModelProperties> {
public:
    using tGenericNode::operator=;
    /// A model node owning a second window like window (onto the same target).
    cDMVMMLogical(const kstd::cAsciiString& name, const cVMMLogical& window);
    /// A model node owning a window of size bytes from start onto target.
    cDMVMMLogical(const kstd::cAsciiString& name, cAbstractVM& target, std::uint32_t start,
                  std::uint32_t size);
    /// A view node bound to node's model node; another value type raises the
    /// incompatible-models error.
    explicit cDMVMMLogical(cAbstractNodeUI& node);
    /// A view node bound to other.
    cDMVMMLogical(cDMVMMLogical& other);
    /// Writes "cDMVMMLogical::~cDMVMMLogical()" to the debug output.
    ~cDMVMMLogical() override;
};

} // namespace kmva
