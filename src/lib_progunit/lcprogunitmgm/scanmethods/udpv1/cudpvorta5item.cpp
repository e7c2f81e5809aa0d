// The network device record: its fields, copies and equality.
#include "lib_progunit/lcprogunitmgm/scanmethods/udpv1/cudpvorta5item.h"

class cUDPVorta5Item::cImpl {
public:
    std::uint32_t model;
    std::int32_t state;
    kstd::cAsciiString firmware;
    kstd::cAsciiString mac;
    kstd::cAsciiString address;
    kstd::cAsciiString serial;
    kstd::cAsciiString custom;
};

cUDPVorta5Item::cUDPVorta5Item(std::uint32_t model, const kstd::cAsciiString& firmware,
                               std::int32_t state, const kstd::cAsciiString& mac,
                               const kstd::cAsciiString& address,
                               const kstd::cAsciiString& serial, const kstd::cAsciiString& custom)
    : mpImpl(new cImpl{model, state, firmware, mac, address, serial, custom}) {}

cUDPVorta5Item::cUDPVorta5Item(const cUDPVorta5Item& other)
    : mpImpl(new cImpl(*other.mpImpl)) {}

cUDPVorta5Item& cUDPVorta5Item::operator=(const cUDPVorta5Item& other) {
    if (this != &other)
        mpImpl.reset(new cImpl(*other.mpImpl));
    return *this;
}

cUDPVorta5Item::~cUDPVorta5Item() = default;

std::uint32_t cUDPVorta5Item::model() const noexcept { return mpImpl->model; }
std::int32_t cUDPVorta5Item::state() const noexcept { return mpImpl->state; }
const kstd::cAsciiString& cUDPVorta5Item::firmware() const noexcept { return mpImpl->firmware; }
const kstd::cAsciiString& cUDPVorta5Item::address() const noexcept { return mpImpl->address; }
const kstd::cAsciiString& cUDPVorta5Item::serial() const noexcept { return mpImpl->serial; }
const kstd::cAsciiString& cUDPVorta5Item::custom() const noexcept { return mpImpl->custom; }

bool cUDPVorta5Item::operator==(const cUDPVorta5Item& other) const noexcept {
    return mpImpl->model == other.mpImpl->model && mpImpl->firmware == other.mpImpl->firmware &&
           mpImpl->mac == other.mpImpl->mac && mpImpl->address == other.mpImpl->address;
}
