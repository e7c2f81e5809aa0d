// The BCP device record: reading the record text, copies, checks and equality.
#include "lib_progunit/lcprogunitmgm/scanmethods/cbcpdeviceitem.h"

#include "lib_progunit/lcprogunitmgm/scanmethods/udpv1/cnetworkfields.h"

#include <string_view>

class cBCPDeviceItem::cImpl {
public:
    kstd::cAsciiString type;
    kstd::cAsciiString serial;
    kstd::cAsciiString extra;
    kstd::cAsciiString firmware;
    kstd::cAsciiString mac;
    kstd::cAsciiString address;
    kstd::cAsciiString custom;
};

cBCPDeviceItem::cBCPDeviceItem(const kstd::cAsciiString& text, const kstd::cAsciiString& address)
    : mpImpl(new cImpl) {
    mpImpl->address = address;
    kstd::cAsciiString* const fields[] = {&mpImpl->type,     &mpImpl->serial, &mpImpl->mac,
                                          &mpImpl->firmware, &mpImpl->extra,  &mpImpl->custom};
    const std::string_view all(text.c_str(), text.length());
    std::size_t pos = 0;
    int piece = -1; // -1: the format marker
    while (piece < static_cast<int>(std::size(fields))) {
        while (pos < all.size() && all[pos] == ';')
            ++pos;
        if (pos >= all.size())
            break;
        std::size_t end = all.find(';', pos);
        if (end == std::string_view::npos)
            end = all.size();
        const std::string_view word = all.substr(pos, end - pos);
        if (piece < 0) {
            if (word != "fv1")
                break;
        } else {
            fields[piece]->append(word.data(), static_cast<unsigned int>(word.size()));
        }
        ++piece;
        pos = end;
    }
}

cBCPDeviceItem::cBCPDeviceItem(const cBCPDeviceItem& other) : mpImpl(new cImpl(*other.mpImpl)) {}

cBCPDeviceItem& cBCPDeviceItem::operator=(const cBCPDeviceItem& other) {
    if (this != &other)
        mpImpl.reset(new cImpl(*other.mpImpl));
    return *this;
}

cBCPDeviceItem::~cBCPDeviceItem() = default;

const kstd::cAsciiString& cBCPDeviceItem::type() const noexcept { return mpImpl->type; }
const kstd::cAsciiString& cBCPDeviceItem::serial() const noexcept { return mpImpl->serial; }
const kstd::cAsciiString& cBCPDeviceItem::mac() const noexcept { return mpImpl->mac; }
const kstd::cAsciiString& cBCPDeviceItem::firmware() const noexcept { return mpImpl->firmware; }
const kstd::cAsciiString& cBCPDeviceItem::address() const noexcept { return mpImpl->address; }
const kstd::cAsciiString& cBCPDeviceItem::custom() const noexcept { return mpImpl->custom; }

bool cBCPDeviceItem::isSound() const noexcept {
    return cNetworkFields::isType(mpImpl->type) && cNetworkFields::isSerial(mpImpl->serial) &&
           cNetworkFields::isMac(mpImpl->mac, true) &&
           cNetworkFields::isFirmware(mpImpl->firmware) && cNetworkFields::isText(mpImpl->extra) &&
           cNetworkFields::isText(mpImpl->custom);
}

bool cBCPDeviceItem::operator==(const cBCPDeviceItem& other) const noexcept {
    const cImpl& a = *mpImpl;
    const cImpl& b = *other.mpImpl;
    return a.type == b.type && a.firmware == b.firmware && a.mac == b.mac &&
           a.address == b.address && a.custom == b.custom;
}
