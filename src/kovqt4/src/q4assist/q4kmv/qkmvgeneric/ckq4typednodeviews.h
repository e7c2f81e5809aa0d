// cKQ4TypedNodeViews: the typed node views of a model-bound element widget: for each value
// type an element accepts, a typed node whose reference is the bound model node, of which
// at most one is set at a time.
#pragma once

#include "kov_core/rmi/pivoid.h"
#include "kov_core/std/tarray.h"
#include "kov_core/std/tautoptr.h"
#include "kov_core/ucs/climessage.h"
#include "kov_core/ucs/cstring.h"
#include "mva2/kov_mva/model/tgenericnode.h"

#include <cstdint>
#include <initializer_list>

namespace kmva {
extern template class tDMTypedUI<kucs::cLIMessage, cBasicModelProperties>;
extern template class tGenericNode<kucs::cLIMessage, cBasicModelProperties>;
} // namespace kmva

/// Owns the one typed node that is set (a view node of the bound model node); borrows
/// nothing else. The typed nodes follow their model node: its value and properties are read
/// through them, and writing object() changes the model node's value without a signal (the
/// element submits it later). Not copyable. Main thread only.
class cKQ4TypedNodeViews {
public:
    using tVoidNode = kmva::tGenericNode<piVoid, kmva::cBasicModelProperties>;
    using tBoolNode = kmva::tGenericNode<bool, kmva::cBasicModelProperties>;
    using tStringNode = kmva::tGenericNode<kucs::cString, kmva::cIndexModelProperties>;
    using tInt64Node = kmva::tGenericNode<std::int64_t, kmva::cRangeModelProperties>;
    using tDoubleNode = kmva::tGenericNode<double, kmva::cDRangeModelProperties>;
    using tByteArrayNode = kmva::tGenericNode<kstd::tArray<char>, kmva::cIndexModelProperties>;
    using tMessageNode = kmva::tGenericNode<kucs::cLIMessage, kmva::cBasicModelProperties>;

    /// The value types, each recognised by its node type name: "piVoid", "piBool",
    /// "cString", "piInt64", "piDouble", "cByteArray", "cLIMessage".
    enum class Kind : std::int32_t { None, Void, Bool, String, Int64, Double, ByteArray, Message };

    cKQ4TypedNodeViews();
    cKQ4TypedNodeViews(const cKQ4TypedNodeViews&) = delete;
    cKQ4TypedNodeViews& operator=(const cKQ4TypedNodeViews&) = delete;
    ~cKQ4TypedNodeViews();

    /// Releases the typed node that is set, then compares node's type name with the names of
    /// accepted in their order and makes a typed node of the first match. Returns the kind
    /// bound, None when no kind matches. A node whose value does not fit the kind raises the
    /// incompatible-models error ("Unable to assign model <node> to <view>!"); nothing is set
    /// then.
    Kind bind(kmva::cAbstractNodeUI& node, std::initializer_list<Kind> accepted);
    /// The same for kind without comparing the type name (the binding error above for a node
    /// of another type). kind None releases only.
    void bindAs(kmva::cAbstractNodeUI& node, Kind kind);
    /// Releases the typed node that is set.
    void reset() noexcept;

    /// The kind set, None when no typed node is set.
    [[nodiscard]] Kind kind() const noexcept { return mKind; }
    /// The typed node of that kind, or null when another kind (or none) is set.
    [[nodiscard]] tVoidNode* voidNode() const noexcept { return mpVoid.get(); }
    [[nodiscard]] tBoolNode* boolNode() const noexcept { return mpBool.get(); }
    [[nodiscard]] tStringNode* stringNode() const noexcept { return mpString.get(); }
    [[nodiscard]] tInt64Node* int64Node() const noexcept { return mpInt64.get(); }
    [[nodiscard]] tDoubleNode* doubleNode() const noexcept { return mpDouble.get(); }
    [[nodiscard]] tByteArrayNode* byteArrayNode() const noexcept { return mpByteArray.get(); }
    [[nodiscard]] tMessageNode* messageNode() const noexcept { return mpMessage.get(); }

    /// The flags of the bound node; all false when none is set or it has no storage.
    [[nodiscard]] bool isReadable() const noexcept;
    [[nodiscard]] bool isWritable() const noexcept;
    [[nodiscard]] bool isEnabled() const noexcept;

    /// The node type name of kind ("piVoid", ...); "" for None.
    [[nodiscard]] static const char* typeName(Kind kind) noexcept;

private:
    /// The set typed node as a node, or null.
    [[nodiscard]] kmva::cAbstractNodeUI* node() const noexcept;

    Kind mKind = Kind::None;
    kstd::tAutoPtr<tVoidNode> mpVoid;
    kstd::tAutoPtr<tBoolNode> mpBool;
    kstd::tAutoPtr<tStringNode> mpString;
    kstd::tAutoPtr<tInt64Node> mpInt64;
    kstd::tAutoPtr<tDoubleNode> mpDouble;
    kstd::tAutoPtr<tByteArrayNode> mpByteArray;
    kstd::tAutoPtr<tMessageNode> mpMessage;
};
