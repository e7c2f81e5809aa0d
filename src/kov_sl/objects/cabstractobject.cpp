// The base of script values: names, flags, the default virtual operations, the text of a
// value by its type id, width fitting and the debug description.
#include "kov_sl/objects/cabstractobject.h"

#include "kov_core/kp/clocker.h"
#include "kov_core/pi/cdebugstderr.h"
#include "kov_core/pi/csystem.h"
#include "kov_core/ucs/climessage.h"
#include "kov_sl/core/ckslexceptions.h"
#include "kov_sl/core/cnamekey.h"
#include "kov_sl/types/cabstracttype.h"

#include <string>

namespace ksl {

cAbstractObject& cAbstractObject::operator=(const cAbstractObject& other) {
    if (this == &other)
        return *this;
    mName = other.mName;
    miNameHash = other.miNameHash;
    mbConst = other.mbConst;
    mbStatic = other.mbStatic;
    mbBuiltIn = other.mbBuiltIn;
    return *this;
}

cAbstractObject::~cAbstractObject() = default;

kstd::tSharedObject<cAbstractObject>
cAbstractObject::getIndexed(kstd::tSharedObject<cAbstractObject>&) {
    cKSLExceptions::throwRENotAnArrayType(type().name());
}

void cAbstractObject::serialize(ksa::cAbstractSerializer& out, int flags,
                                unsigned int index) const {
    type().serialize(*this, out, flags, index);
}

void cAbstractObject::deserialize(ksa::cAbstractDeserializer& in, int flags) {
    type().deserialize(*this, in, flags);
}

void cAbstractObject::setTmp() { setName(std::string_view()); }

kstd::cAsciiString cAbstractObject::toString() const {
    kstd::cAsciiString text;
    switch (typeId()) {
    case cTypeManager::Undefined:
        text = "undefined";
        break;
    case cTypeManager::Void:
        text = "void";
        break;
    case cTypeManager::Bool:
        text = varData().miBool != 0 ? "true" : "false";
        break;
    case cTypeManager::Enum:
    case cTypeManager::UInt:
        // Signed formatting on purpose: a uint of 2^63 or more prints negative.
        text.addNum(static_cast<std::int64_t>(varData().uinteger()));
        break;
    case cTypeManager::Int:
        text.addNum(varData().miInteger);
        break;
    case cTypeManager::Double:
        text.addDouble(varData().mdReal);
        break;
    case cTypeManager::Bytes:
        text = "bytes ...";
        break;
    case cTypeManager::String:
        text = varData().mText.ascii('?');
        break;
    case cTypeManager::Array:
        text = "{ .. }";
        break;
    case cTypeManager::Struct:
        text = "struct { ... }";
        break;
    case cTypeManager::Message:
        if (const auto* message = std::any_cast<kucs::cLIMessage>(&varData().mOther))
            message->untranslated(text);
        break;
    case cTypeManager::Custom:
        text = "??custom-type??";
        break;
    }
    return text;
}

cArrayObject& cAbstractObject::builtInArrayType() { cKSLExceptions::throwIENoArrayObject(*this); }

const cArrayObject& cAbstractObject::builtInArrayType() const {
    cKSLExceptions::throwIENoArrayObject(*this);
}

cStructObject& cAbstractObject::structObjectType() { cKSLExceptions::throwIENoStructObject(*this); }

const cStructObject& cAbstractObject::structObjectType() const {
    cKSLExceptions::throwIENoStructObject(*this);
}

const cAbstractKVSObject* cAbstractObject::isKVSObject() const { return nullptr; }

cAbstractKVSObject* cAbstractObject::isKVSObject() { return nullptr; }

const cAbstractKVSObject& cAbstractObject::kvsObject() const {
    const cAbstractKVSObject* p = isKVSObject();
    if (!p)
        cKSLExceptions::throwRENoKVSObject(*this);
    return *p;
}

cAbstractKVSObject& cAbstractObject::kvsObject() {
    cAbstractKVSObject* p = isKVSObject();
    if (!p)
        cKSLExceptions::throwRENoKVSObject(*this);
    return *p;
}

cAbstractCustomObject& cAbstractObject::customObject() {
    cKSLExceptions::throwRENoCustomObject(*this);
}

kstd::tConstArrayRef<char> cAbstractObject::name() const {
    return kstd::tConstArrayRef<char>(mName, 0, mName.length());
}

void cAbstractObject::setName(const kstd::tConstArrayRef<char>& name) {
    std::string storage;
    setName(cNameKey::bytesOf(name, storage));
}

void cAbstractObject::setName(std::string_view name) {
    kstd::tArray<char> bytes(name.data(), static_cast<unsigned int>(name.size()));
    mName.swap(bytes);
    miNameHash = cNameKey::hashOf(name);
}

cTypeManager::Type cAbstractObject::typeId() const { return type().typeId(); }

void cAbstractObject::setWidth(std::uint64_t width) {
    type().setWidth(width);
    const cTypeManager::Type id = typeId();
    if (width >= 64 || (id != cTypeManager::UInt && id != cTypeManager::Int))
        return;
    tVarData& data = varData();
    if (width == 0) {
        // A shift by 64 leaves nothing of the value.
        data.miInteger = 0;
        return;
    }
    const unsigned int shift = static_cast<unsigned int>(64 - width);
    if (id == cTypeManager::UInt)
        data.setUInteger((data.uinteger() << shift) >> shift);
    else
        data.miInteger = static_cast<std::int64_t>(data.uinteger() << shift) >> shift;
}

void cAbstractObject::print(const kstd::cAsciiString& prefix) const {
    kstd::cAsciiString line;
    if (!prefix.empty()) {
        line += prefix;
        line += ' ';
    }
    if (isIndexName()) {
        line += "(tmp) ";
    } else {
        line += "\"var.";
        line += kstd::cAsciiString(name());
        line += "\" ";
    }
    line += "of type \"";
    if (isStatic())
        line += "static ";
    if (isConst())
        line += "const ";
    line += type().name();
    line += "\" = ";
    line += toString();
    kpi::cDebugStdErr& out = kpi::system().debugOut;
    const kp::cLocker::cLock lock(out.mutex().lock());
    out.debugMessage("kov_sl/objects/cabstractobject", __LINE__)
        << line << "\n"
        << kpi::cAbstractOut::clearDebugMessage();
}

kstd::cAsciiString objectDescription(const cAbstractObject& object) {
    kstd::cAsciiString text;
    if (object.isIndexName())
        text = "temp";
    else
        text = kstd::cAsciiString(object.name());
    text += ':';
    text += object.type().name();
    text += " = ";
    text += object.toString();
    return text;
}

} // namespace ksl
