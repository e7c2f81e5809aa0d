// Owning handles of an open context: cContextRef hands its context over on copy, and
// cContextRefRef carries it when a handle is returned by value.
#pragma once

namespace ksa {

class cAbstractContextData;
class cContextRef;

/// Transfer record of a cContextRef returned by value. Owns the context data it carries
/// until a cContextRef takes it; a record never taken deletes it.
class cContextRefRef {
public:
    /// Takes the data over from ref (which becomes empty); throws like
    /// cContextRef::unguardImpl when ref is empty.
    explicit cContextRefRef(cContextRef& ref);
    cContextRefRef(const cContextRefRef&) = delete;
    cContextRefRef& operator=(const cContextRefRef&) = delete;
    ~cContextRefRef();

private:
    friend class cContextRef;
    /// Gives the data up; the record becomes empty.
    cAbstractContextData* take() const noexcept;

    mutable cAbstractContextData* mpData;
};

/// Owning handle of one context data object, with transfer-on-copy: copying moves the data
/// into the new handle and empties the source. Transferring from an empty handle throws
/// cBugException (cSAExceptions::throwContextRefNoImpl). Destroying a handle that still
/// holds data deletes it, which abandons the context.
class cContextRef {
public:
    /// Takes ownership of data (null allowed).
    explicit cContextRef(cAbstractContextData* data = nullptr) noexcept : mpData(data) {}
    /// Takes the data over from other, which becomes empty; throws when other is empty.
    cContextRef(cContextRef& other);
    /// Takes the data from the transfer record.
    cContextRef(const cContextRefRef& ref) noexcept;
    /// Assignment would silently drop or share a context: not allowed.
    cContextRef& operator=(const cContextRef&) = delete;
    ~cContextRef();

    /// Moves the data into a transfer record (used when returning by value); throws when
    /// the handle is empty.
    operator cContextRefRef();

    /// Gives the data up without deleting it; the handle becomes empty. Throws when the
    /// handle is empty.
    cAbstractContextData* unguardImpl();

private:
    cAbstractContextData* mpData;
};

} // namespace ksa
