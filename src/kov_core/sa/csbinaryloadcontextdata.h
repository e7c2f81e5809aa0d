// ksa::cSBinaryLoadContextData: one entered context of the binary reader, with the positions
// needed to continue behind it or to return to its start.
#pragma once

#include "kov_core/sa/cabstractcontextdata.h"

namespace ksa {

class cDeserializeBinary;

/// State of one context the binary reader entered; the context ends at lengthPos + L.
/// release() only marks it complete. Leaving it (destruction, or the reader's
/// releaseCurrentContext) moves the reader behind the context when it was released and
/// back to its type id when not, and makes the parent current. Contexts are left innermost
/// first; leaving an outer one leaves the inner ones. Inert once its reader is gone.
class cSBinaryLoadContextData : public cAbstractContextData {
public:
    cSBinaryLoadContextData(cDeserializeBinary& reader, cSBinaryLoadContextData* parent,
                            unsigned int start, unsigned int lengthPos, unsigned int contentStart,
                            unsigned int end) noexcept;
    ~cSBinaryLoadContextData() override;

    void release() override { mReleased = true; }
    /// The reader goes back to the content start.
    virtual void rewind();

    [[nodiscard]] unsigned int start() const noexcept { return mStart; }
    [[nodiscard]] unsigned int lengthPos() const noexcept { return mLengthPos; }
    [[nodiscard]] unsigned int contentStart() const noexcept { return mContentStart; }
    /// L, the bytes from the length item to the end of the last item.
    [[nodiscard]] unsigned int length() const noexcept { return mEnd - mLengthPos; }
    [[nodiscard]] unsigned int end() const noexcept { return mEnd; }
    [[nodiscard]] bool released() const noexcept { return mReleased; }

private:
    friend class cDeserializeBinary;

    /// Leaves the context (see the class comment); nothing the second time.
    void unset() noexcept;

    cDeserializeBinary* mpReader;
    cSBinaryLoadContextData* mpParent;
    unsigned int mStart;
    unsigned int mLengthPos;
    unsigned int mContentStart;
    unsigned int mEnd;
    bool mReleased = false;
    bool mUnset = false;
};

} // namespace ksa
