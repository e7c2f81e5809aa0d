// ksa::cSDOMStoreContextData: one open context of a tree serializer.
#pragma once

#include "kov_core/sa/cabstractcontextdata.h"

namespace ksa {

class cSerializeDOM;
class cVSAContext;

/// A context the tree serializer opened, already part of the tree. release() completes it
/// and hands it back: the enclosing data becomes current. Handing back without release
/// (destruction) removes the context, with everything written into it, from the tree.
/// Contexts close innermost first (a failed assertion otherwise); abandoning an outer one
/// makes the inner ones inert. Inert once its serializer is gone.
class cSDOMStoreContextData final : public cAbstractContextData {
public:
    /// context has been appended to parent already.
    cSDOMStoreContextData(cSerializeDOM& owner, cSDOMStoreContextData* enclosing,
                          cVSAContext& context, cVSAContext& parent) noexcept;
    ~cSDOMStoreContextData() override;

    void release() override;

private:
    friend class cSerializeDOM;

    /// Hands the data back (see the class comment); nothing the second time.
    void unset() noexcept;
    void makeInert() noexcept;

    cSerializeDOM* mpOwner;
    cSDOMStoreContextData* mpEnclosing;
    cVSAContext* mpContext;
    cVSAContext* mpParent;
    bool mReleased = false;
    bool mFinished = false;
};

} // namespace ksa
