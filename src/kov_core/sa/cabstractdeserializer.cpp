// Reader interface: the type-independent defaults and the free load operators.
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

cAbstractDeserializer& operator<<(unsigned short& value, cAbstractDeserializer& d) {
    d.load(value);
    return d;
}

cAbstractDeserializer& operator<<(short& value, cAbstractDeserializer& d) {
    d.load(value);
    return d;
}

cAbstractDeserializer& operator<<(unsigned int& value, cAbstractDeserializer& d) {
    d.load(value);
    return d;
}

cAbstractDeserializer& operator<<(int& value, cAbstractDeserializer& d) {
    d.load(value);
    return d;
}

cAbstractDeserializer& operator<<(std::uint64_t& value, cAbstractDeserializer& d) {
    d.load(value);
    return d;
}

cAbstractDeserializer& operator<<(std::int64_t& value, cAbstractDeserializer& d) {
    d.load(value);
    return d;
}

cAbstractDeserializer& operator<<(bool& value, cAbstractDeserializer& d) {
    d.load(value);
    return d;
}

cAbstractDeserializer& operator<<(unsigned char& value, cAbstractDeserializer& d) {
    d.load(value);
    return d;
}

cAbstractDeserializer& operator<<(signed char& value, cAbstractDeserializer& d) {
    d.load(value);
    return d;
}

cAbstractDeserializer& operator<<(double& value, cAbstractDeserializer& d) {
    d.load(value);
    return d;
}

} // namespace ksa
