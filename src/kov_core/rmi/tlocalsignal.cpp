// The local signal without arguments that returns nothing, instantiated once for all users.
#include "kov_core/rmi/tlocalsignal.h"

namespace krmi {

template class tLocalSignalBase<piVoid>;
template class tLocalSignal<piVoid>;

} // namespace krmi
