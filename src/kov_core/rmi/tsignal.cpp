// The exportable signal without arguments that returns nothing, instantiated once for all
// users.
#include "kov_core/rmi/tsignal.h"

namespace krmi {

template class tSignal<piVoid>;

} // namespace krmi
