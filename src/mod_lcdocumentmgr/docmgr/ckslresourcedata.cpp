// A resource registry entry: its kind's type text and the file name it carries.
#include "ckslresourcedata.h"

#include "cdochubexceptions.h"
#include "kov_core/std/cstdexceptions.h"
#include "kov_sl/objects/cabstractobject.h"

namespace kdoc {

cKslResourceData::cKslResourceData(std::uint32_t kind, const kstd::cAsciiString& name,
                                   const kstd::tSharedObject<ksl::cAbstractObject>& object)
    : mKind(kind), mName(name), mpResourceDataObject(object) {
    if (!mpResourceDataObject.get())
        kstd::cSTDExceptions::throwAssertionFailed("mpResourceDataObject", __FILE_NAME__, __LINE__);
}

cKslResourceData::~cKslResourceData() = default;

ksl::cAbstractObject* cKslResourceData::object() const { return mpResourceDataObject.get(); }

kstd::cAsciiString cKslResourceData::typeName() const {
    switch (mKind) {
    case ProviderModule:
        return "ResourceProviderModule";
    case File:
        return "ResourceFile";
    case Buffer:
        return "ResourceBuffer";
    case Param:
        return "ResourceParam";
    default:
        return kstd::cAsciiString();
    }
}

kucs::cString cKslResourceData::fileName() const {
    const ksl::cAbstractObject* o = object();
    if (!o)
        cDocHubExceptions::throwFileNameWithoutObject();
    if (mKind != ProviderModule && mKind != File)
        return kucs::cString();
    return o->varData().mText;
}

} // namespace kdoc
