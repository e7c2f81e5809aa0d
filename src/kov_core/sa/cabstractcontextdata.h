// State of one open context of a serializer or deserializer, owned by a context handle.
#pragma once

namespace ksa {

/// Base of the per-implementation context state. release() marks the context complete;
/// destroying the object without release() abandons the context, by the rule of the
/// implementation that created it.
class cAbstractContextData {
public:
    cAbstractContextData() = default;
    cAbstractContextData(const cAbstractContextData&) = delete;
    cAbstractContextData& operator=(const cAbstractContextData&) = delete;
    virtual ~cAbstractContextData();

    /// The context is complete. A second call must be harmless.
    virtual void release() = 0;
};

} // namespace ksa
