// Scoped context: closes nothing by itself; release() completes the context, and leaving
// the scope without it (also by an exception) abandons the context.
#pragma once

#include "kov_core/sa/ccontextref.h"

namespace ksa {

/// Scoped owner of one open context, made from a cContextRef. Not copyable.
class cContext {
public:
    /// Takes the data over from ref; throws cBugException (throwContextRefNoImpl) when ref
    /// is empty.
    explicit cContext(cContextRef ref);
    cContext(const cContext&) = delete;
    cContext& operator=(const cContext&) = delete;
    /// Deletes the held data without calling release(): an unreleased context is abandoned.
    ~cContext();

    /// Completes the context (the data's release()); the data stays held. Does nothing when
    /// no data is held.
    void release();

private:
    /// Deletes the held data; afterwards nothing is held.
    void unset() noexcept;

    cAbstractContextData* mpData;
};

} // namespace ksa
