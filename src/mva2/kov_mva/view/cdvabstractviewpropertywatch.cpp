// kmva::cDVAbstractViewPropertyWatch: the out-of-line destructor anchors the vtable here.
#include "mva2/kov_mva/view/cdvabstractviewpropertywatch.h"

namespace kmva {

cDVAbstractViewPropertyWatch::~cDVAbstractViewPropertyWatch() = default;

} // namespace kmva
