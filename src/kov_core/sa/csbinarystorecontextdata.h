// ksa::cSBinaryStoreContextData: one open context of the binary writer, with the positions
// needed to fill in its length or to drop it.
#pragma once

#include "kov_core/sa/cabstractcontextdata.h"

namespace ksa {

class cSerializeBinary;

/// State of one context the binary writer opened. release() writes the context's length
/// and makes the parent current; destruction without release() abandons the context: the
/// write position goes back to its start, so the context and its header are dropped.
/// Contexts close innermost first; abandoning an outer context abandons the inner ones.
/// Inert once its writer is gone.
class cSBinaryStoreContextData : public cAbstractContextData {
public:
    /// start: the position of the context's type id; parent: the context current before.
    cSBinaryStoreContextData(cSerializeBinary& writer, cSBinaryStoreContextData* parent,
                             unsigned int start) noexcept;
    ~cSBinaryStoreContextData() override;

    /// Writes L = position - lengthPos into the length item; the position stays at the end
    /// and the parent becomes current. A second call does nothing. A context that is not
    /// the innermost one fails the assertion.
    void release() override;
    /// The writer's position goes to the content start.
    virtual void rewind();

    [[nodiscard]] unsigned int start() const noexcept { return mStart; }
    [[nodiscard]] unsigned int lengthPos() const noexcept { return mLengthPos; }
    [[nodiscard]] unsigned int contentStart() const noexcept { return mContentStart; }
    [[nodiscard]] bool released() const noexcept { return mReleased; }

private:
    friend class cSerializeBinary;

    /// Leaves the context: the parent becomes current; without release the position goes
    /// back to start. Inner contexts still open become inert.
    void unset() noexcept;

    cSerializeBinary* mpWriter;
    cSBinaryStoreContextData* mpParent;
    unsigned int mStart;
    unsigned int mLengthPos = 0;
    unsigned int mContentStart = 0;
    unsigned int mEnd = 0;
    bool mReleased = false;
    bool mUnset = false;
};

} // namespace ksa
