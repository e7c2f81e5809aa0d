// The array proxy interfaces for the element types the library uses: 8-, 16- and 32-bit.
#include "kov_core/std/tabstractarrayproxy.h"

namespace kstd {

template class tAbstractConstArrayProxy<char>;
template class tAbstractConstArrayProxy<unsigned short>;
template class tAbstractConstArrayProxy<unsigned int>;
template class tAbstractArrayProxy<char>;
template class tAbstractArrayProxy<unsigned short>;
template class tAbstractArrayProxy<unsigned int>;

} // namespace kstd
