// kmva::cBasicModelProperties: readable, writable and enabled flags of a node.
#include "mva2/kov_mva/model/cbasicmodelproperties.h"

#include "kov_core/sa/cabstractdeserializer.h"
#include "kov_core/sa/cabstractserializer.h"
#include "mva2/kov_mva/model/cabstractnodeui.h"

namespace kmva {

cBasicModelProperties::~cBasicModelProperties() = default;

namespace {

std::uint32_t withBit(std::uint32_t flags, std::uint32_t bit, bool on) noexcept {
    flags &= ~bit;
    return on ? flags | bit : flags;
}

} // namespace

void cBasicModelProperties::setReadable(bool on) {
    mFlags = withBit(mFlags, cReadable, on);
    touch();
}

void cBasicModelProperties::setWritable(bool on) {
    mFlags = withBit(mFlags, cWritable, on);
    touch();
}

void cBasicModelProperties::setEnabled(bool on) {
    mFlags = withBit(mFlags, cEnabled, on);
    touch();
}

void cBasicModelProperties::touch() {
    if (mpUI)
        mpUI->submitProperties();
}

std::uint32_t cBasicModelProperties::version() const noexcept {
    return mpUI ? mpUI->propertiesVersion() : 0;
}

void cBasicModelProperties::swap(cBasicModelProperties& other) noexcept {
    std::swap(mFlags, other.mFlags);
    std::swap(mpUI, other.mpUI);
}

bool cBasicModelProperties::operator==(const cBasicModelProperties& other) const noexcept {
    constexpr std::uint32_t used = cReadable | cWritable | cEnabled;
    return (mFlags & used) == (other.mFlags & used);
}

void cBasicModelProperties::store(ksa::cAbstractSerializer& s) const {
    if (!s.noLabelsPreferred())
        s.newLabel("Flags");
    s.store(mFlags);
}

void cBasicModelProperties::loadFlags(ksa::cAbstractDeserializer& d) {
    std::uint32_t flags = 0;
    d.load(flags);
    mFlags = flags;
}

void cBasicModelProperties::load(ksa::cAbstractDeserializer& d) {
    loadFlags(d);
    touch();
}

ksa::cAbstractSerializer& cBasicModelProperties::operator>>(ksa::cAbstractSerializer& s) const {
    store(s);
    return s;
}

ksa::cAbstractDeserializer& cBasicModelProperties::operator<<(ksa::cAbstractDeserializer& d) {
    load(d);
    return d;
}

} // namespace kmva
