// The typed node views of the element widgets, and the message node that this library
// compiles once for all of them.
#include "kovqt4/src/q4assist/q4kmv/qkmvgeneric/ckq4typednodeviews.h"

#include <cstring>

namespace kmva {
template class tDMTypedUI<kucs::cLIMessage, cBasicModelProperties>;
template class tGenericNode<kucs::cLIMessage, cBasicModelProperties>;
} // namespace kmva

namespace {

/// Makes a typed node of node into slot.
template <class N> void make(kstd::tAutoPtr<N>& slot, kmva::cAbstractNodeUI& node) {
    slot.reset(new N(node));
}

} // namespace

cKQ4TypedNodeViews::cKQ4TypedNodeViews() = default;

cKQ4TypedNodeViews::~cKQ4TypedNodeViews() = default;

const char* cKQ4TypedNodeViews::typeName(Kind kind) noexcept {
    switch (kind) {
    case Kind::Void:
        return ksa::typeName<piVoid>();
    case Kind::Bool:
        return ksa::typeName<bool>();
    case Kind::String:
        return ksa::typeName<kucs::cString>();
    case Kind::Int64:
        return ksa::typeName<std::int64_t>();
    case Kind::Double:
        return ksa::typeName<double>();
    case Kind::ByteArray:
        return ksa::typeName<kstd::tArray<char>>();
    case Kind::Message:
        return ksa::typeName<kucs::cLIMessage>();
    case Kind::None:
        break;
    }
    return "";
}

cKQ4TypedNodeViews::Kind cKQ4TypedNodeViews::bind(kmva::cAbstractNodeUI& node,
                                                  std::initializer_list<Kind> accepted) {
    reset();
    const kstd::cAsciiString type = node.typeName();
    for (const Kind kind : accepted) {
        if (kind != Kind::None && std::strcmp(type.c_str(), typeName(kind)) == 0) {
            bindAs(node, kind);
            return kind;
        }
    }
    return Kind::None;
}

void cKQ4TypedNodeViews::bindAs(kmva::cAbstractNodeUI& node, Kind kind) {
    reset();
    switch (kind) {
    case Kind::Void:
        make(mpVoid, node);
        break;
    case Kind::Bool:
        make(mpBool, node);
        break;
    case Kind::String:
        make(mpString, node);
        break;
    case Kind::Int64:
        make(mpInt64, node);
        break;
    case Kind::Double:
        make(mpDouble, node);
        break;
    case Kind::ByteArray:
        make(mpByteArray, node);
        break;
    case Kind::Message:
        make(mpMessage, node);
        break;
    case Kind::None:
        return;
    }
    mKind = kind;
}

void cKQ4TypedNodeViews::reset() noexcept {
    mKind = Kind::None;
    mpVoid.reset();
    mpBool.reset();
    mpString.reset();
    mpInt64.reset();
    mpDouble.reset();
    mpByteArray.reset();
    mpMessage.reset();
}

kmva::cAbstractNodeUI* cKQ4TypedNodeViews::node() const noexcept {
    switch (mKind) {
    case Kind::Void:
        return mpVoid.get();
    case Kind::Bool:
        return mpBool.get();
    case Kind::String:
        return mpString.get();
    case Kind::Int64:
        return mpInt64.get();
    case Kind::Double:
        return mpDouble.get();
    case Kind::ByteArray:
        return mpByteArray.get();
    case Kind::Message:
        return mpMessage.get();
    case Kind::None:
        break;
    }
    return nullptr;
}

bool cKQ4TypedNodeViews::isReadable() const noexcept {
    const kmva::cAbstractNodeUI* const n = node();
    return n && n->isValid() && n->basicProperties().isReadable();
}

bool cKQ4TypedNodeViews::isWritable() const noexcept {
    const kmva::cAbstractNodeUI* const n = node();
    return n && n->isValid() && n->basicProperties().isWritable();
}

bool cKQ4TypedNodeViews::isEnabled() const noexcept {
    const kmva::cAbstractNodeUI* const n = node();
    return n && n->isValid() && n->basicProperties().isEnabled();
}
