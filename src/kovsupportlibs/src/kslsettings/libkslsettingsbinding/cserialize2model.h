// ksa::cSerialize2Model: the serializer into a data model that the settings binding and
// its hosts use; the model/view architecture's cDMSerialize2Model does exactly that work.
#pragma once

#include "mva2/kov_mva/model/cdmserialize2model.h"

namespace ksa {

/// Values become nodes named by their labels, contexts sub-models; see cDMSerialize2Model.
using cSerialize2Model = cDMSerialize2Model;

} // namespace ksa
