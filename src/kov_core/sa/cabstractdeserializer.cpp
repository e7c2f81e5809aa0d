// Reader interface: the type-independent defaults (the free load operators are inline).
#include "kov_core/sa/cabstractdeserializer.h"

namespace ksa {

cAbstractDeserializer::~cAbstractDeserializer() = default;

void cAbstractDeserializer::load(short& value) {
    int wide = 0;
    load(wide);
    value = static_cast<short>(wide);
}

void cAbstractDeserializer::load(unsigned short& value) {
    unsigned int wide = 0;
    load(wide);
    value = static_cast<unsigned short>(wide);
}

} // namespace ksa
