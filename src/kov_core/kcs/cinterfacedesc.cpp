// The interface description: equality and stored form.
#include "kov_core/kcs/cinterfacedesc.h"

#include "kov_core/kcs/ckcsexceptions.h"
#include "kov_core/sa/cabstractdeserializer.h"
#include "kov_core/sa/cabstractserializer.h"

namespace kcs {

cInterfaceDesc::cInterfaceDesc() = default;

cInterfaceDesc::cInterfaceDesc(InterfaceType type, const kstd::cAsciiString& name,
                               const kstd::cAsciiString& author, unsigned int version,
                               const kstd::cAsciiString& description)
    : mType(type), mName(name), mAuthor(author), mVersion(version), mDescription(description) {}

cInterfaceDesc::cInterfaceDesc(const cInterfaceDesc& other) = default;

cInterfaceDesc& cInterfaceDesc::operator=(const cInterfaceDesc& other) {
    cInterfaceDesc copy(other);
    swap(copy);
    return *this;
}

cInterfaceDesc::~cInterfaceDesc() = default;

void cInterfaceDesc::swap(cInterfaceDesc& other) noexcept {
    const InterfaceType type = mType;
    mType = other.mType;
    other.mType = type;
    mName.swap(other.mName);
    mAuthor.swap(other.mAuthor);
    const std::uint32_t version = mVersion;
    mVersion = other.mVersion;
    other.mVersion = version;
    mDescription.swap(other.mDescription);
}

bool cInterfaceDesc::operator==(const cInterfaceDesc& other) const {
    return mName == other.mName && mAuthor == other.mAuthor && mVersion == other.mVersion &&
           mType == other.mType;
}

ksa::cAbstractSerializer& cInterfaceDesc::operator>>(ksa::cAbstractSerializer& s) const {
    s.store(static_cast<unsigned int>(mType));
    s.store(mName);
    s.store(mAuthor);
    s.store(static_cast<unsigned int>(mVersion));
    s.store(mDescription);
    return s;
}

ksa::cAbstractDeserializer& cInterfaceDesc::operator<<(ksa::cAbstractDeserializer& d) {
    unsigned int type = 0;
    kstd::cAsciiString name;
    kstd::cAsciiString author;
    unsigned int version = 0;
    kstd::cAsciiString description;
    d.load(type);
    d.load(name);
    d.load(author);
    d.load(version);
    d.load(description);
    if (type != itManager && type != itProvider)
        cKCSExceptions::throwInterfaceLoadError(name);
    cInterfaceDesc loaded(static_cast<InterfaceType>(type), name, author, version, description);
    swap(loaded);
    return d;
}

} // namespace kcs
