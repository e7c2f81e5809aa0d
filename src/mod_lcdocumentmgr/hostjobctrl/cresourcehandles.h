// The handles through which senders and fetchers reach the data of a resource: a byte array
// (read-only or writable) and a buffer, each either borrowed or shared.
#pragma once

#include "kov_core/std/tarray.h"
#include "kov_core/std/tsharedobject.h"

#include <cstdint>

class cAbstractVM;
class cVMMPhysical;

using cResourceBytes = kstd::tArray<char, kstd::tArrayByteLevelTraits<char>>;

/// Read-only bytes: borrows an array (which must outlive the handle) or shares one.
class cByteArrayHndConst {
public:
    /// Borrows *origin; null fails the assertion "mpBAOrigin".
    explicit cByteArrayHndConst(const cResourceBytes* origin);
    /// Shares origin; an empty handle fails the assertion "msoBAOrigin".
    explicit cByteArrayHndConst(const kstd::tSharedObject<cResourceBytes>& origin);
    virtual ~cByteArrayHndConst() = default;

    /// The shared array if one is held, else the borrowed one.
    [[nodiscard]] const cResourceBytes& origin() const noexcept {
        return msoBAOrigin.get() != nullptr ? *msoBAOrigin.get() : *mpBAOrigin;
    }

private:
    const cResourceBytes* mpBAOrigin = nullptr;
    kstd::tSharedObject<cResourceBytes> msoBAOrigin;
};

/// Writable bytes, shared.
class cByteArrayHnd {
public:
    /// Shares origin; an empty handle fails the assertion "msoBAOrigin".
    explicit cByteArrayHnd(const kstd::tSharedObject<cResourceBytes>& origin);
    virtual ~cByteArrayHnd() = default;

    [[nodiscard]] cResourceBytes& origin() const noexcept { return *msoBAOrigin.get(); }
    [[nodiscard]] const kstd::tSharedObject<cResourceBytes>& shared() const noexcept {
        return msoBAOrigin;
    }

private:
    kstd::tSharedObject<cResourceBytes> msoBAOrigin;
};

/// A buffer: borrowed (it must outlive the handle) or an own empty physical buffer.
class cVmmHnd {
public:
    /// Borrows *origin; null fails the assertion "mpVMMOrigin".
    explicit cVmmHnd(cAbstractVM* origin);
    /// An own empty physical buffer whose unwritten bytes read as unInitializedValue.
    explicit cVmmHnd(char unInitializedValue);
    virtual ~cVmmHnd();

    [[nodiscard]] cAbstractVM& origin() const noexcept;

private:
    cAbstractVM* mpVMMOrigin = nullptr;
    kstd::tSharedObject<cVMMPhysical> msoVMMOrigin;
};
