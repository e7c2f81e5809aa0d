// The slot call without arguments that returns nothing, instantiated once for all users.
#include "kov_core/rmi/tabstractslotcall.h"

namespace krmi {

template class tSlotCallArityBase<piVoid, true>;
template class tAbstractSlotCall<piVoid>;

} // namespace krmi
