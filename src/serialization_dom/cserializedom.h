// ksa::cSerializeDOM: the serializer that builds a value tree from serializer calls.
#pragma once

#include "kov_core/sa/cabstractserializer.h"
#include "serialization_dom/cvsacontext.h"

namespace ksa {

class cSDOMStoreContextData;

/// Builds a value tree: every store appends a leaf to the current context (the innermost
/// open one, or the root), newLabel appends a label, newContext appends a context at once.
/// Owns the tree; open contexts are owned by their handles. Produces no bytes: data() and
/// swapData() are refused; the tree can be written to another serializer with
/// rootContext().serializeChildren(). Not copyable.
class cSerializeDOM : public cAbstractSerializer {
public:
    using tByteArray = kstd::tArray<char, kstd::tArrayByteLevelTraits<char>>;

    /// The root context is of type name ("Section" when empty).
    explicit cSerializeDOM(const kstd::cAsciiString& name = kstd::cAsciiString());
    cSerializeDOM(const cSerializeDOM&) = delete;
    cSerializeDOM& operator=(const cSerializeDOM&) = delete;
    /// Contexts still held by handles become inert.
    ~cSerializeDOM() override;

    /// The tree built so far.
    [[nodiscard]] const cVSAContext& rootContext() const noexcept { return mRoot; }

    using cAbstractSerializer::store;
    /// A RawByteArray leaf with a copy of the bytes (data may be null when size is 0).
    void storeBlock(const char* data, unsigned int size) override;
    void store(const kucs::cString& value) override;
    void store(const kstd::cAsciiString& value) override;
    void store(double value) override;
    void store(bool value) override;
    void store(std::int64_t value) override;
    void store(std::uint64_t value) override;
    void store(int value) override;
    void store(unsigned int value) override;
    void store(signed char value) override;
    void store(unsigned char value) override;
    /// With a context open: removes its children (it stays open); else clear().
    void rewind() override;
    /// Removes all children of the root; kstd::cBugException with a context open.
    void clear() override;
    /// Appends a context of typeName ("Section" when null) and makes it current.
    cContextRef newContext(const char* typeName) override;
    /// Releases the innermost open context; nothing when none is open.
    void releaseCurrentContext() override;
    /// Appends a label; returns this serializer.
    cAbstractSerializer& newLabel(const kstd::cAsciiString& name) override;
    /// Refused (kstd::cBugException): the tree serializer produces no bytes.
    kstd::tArrayRef<char, kstd::tArrayByteLevelTraits<char>> data() override;
    /// Refused like data().
    void swapData(tByteArray& array) override;

private:
    friend class cSDOMStoreContextData;

    /// The context that receives the next element.
    [[nodiscard]] cVSAContext& currentTreeContext() noexcept;
    void append(cVSATreeElement* element);

    cSDOMStoreContextData* mpCurrent = nullptr;
    cVSAContext mRoot;
};

} // namespace ksa
