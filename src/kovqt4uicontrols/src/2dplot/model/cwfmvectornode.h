// The node type of sample vectors that a plot channel loads with its "data" node: a vector of
// doubles, x and y taken in turns, and how it is written and read.
#pragma once

#include "kov_core/std/tvector.h"
#include "mva2/kov_mva/model/tgenericnode.h"

namespace ksa {

/// Writes v as a context of type "unknown" holding one double per element, in order, with
/// no count.
cAbstractSerializer& operator>>(const kstd::tVector<double>& v, cAbstractSerializer& s);
/// Reads what operator>> wrote: enters the next context (its type name is not checked),
/// reads doubles up to the end of the context and replaces v with them. Errors pass on; v
/// then keeps its old contents.
cAbstractDeserializer& operator<<(kstd::tVector<double>& v, cAbstractDeserializer& d);

} // namespace ksa

/// A node of a sample vector (only watched by the plot, never created by it).
using tWFMVectorNode = kmva::tGenericNode<kstd::tVector<double>, kmva::cBasicModelProperties>;

extern template class kmva::tDMTypedUI<kstd::tVector<double>, kmva::cBasicModelProperties>;
extern template class kmva::tGenericNode<kstd::tVector<double>, kmva::cBasicModelProperties>;
