// ksa::cSDOMLoadContextData: the reading state of one context of a tree deserializer.
#pragma once

#include "kov_core/sa/cabstractcontextdata.h"
#include "serialization_dom/cvsacontext.h"

namespace ksa {

class cDeserializeDOM;

/// One context being read by a cDeserializeDOM, the top level included. Borrows the context
/// it reads. release() only marks it complete; handing it back (unset, once: by the
/// deserializer's releaseCurrentContext or on destruction) makes the enclosing data current
/// and moves the enclosing position behind the context when it was released, or leaves it
/// on the context element so that the context is read again. Handing back a data that is
/// not the innermost one hands back the inner ones as unreleased. Inert once its
/// deserializer is gone or has dropped its reading state.
class cSDOMLoadContextData final : public cAbstractContextData {
public:
    using tPosition = cVSAContext::tChildren::const_iterator;

    /// Reads context from its first child. With an enclosing data, whose position must be
    /// on the context's element, the resume position is the element after it.
    cSDOMLoadContextData(cDeserializeDOM& owner, cSDOMLoadContextData* enclosing,
                         const cVSAContext& context);
    ~cSDOMLoadContextData() override;

    void release() override { mReleased = true; }

private:
    friend class cDeserializeDOM;

    /// Hands the data back (see the class comment); nothing the second time.
    void unset() noexcept;
    /// Cuts the data off its deserializer without touching any position.
    void makeInert() noexcept;
    [[nodiscard]] bool atEnd() const noexcept { return mPosition == mpChildren->end(); }

    cDeserializeDOM* mpOwner;
    cSDOMLoadContextData* mpEnclosing;
    const cVSAContext* mpContext;
    const cVSAContext::tChildren* mpChildren;
    tPosition mPosition;
    tPosition mStart;
    bool mReleased = false;
    bool mFinished = false;
    tPosition mResume;
};

} // namespace ksa
