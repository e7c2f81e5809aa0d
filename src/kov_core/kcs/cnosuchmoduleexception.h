// kcs::cNoSuchModuleException: a component that was looked for is not there.
#pragma once

#include "kov_core/kcs/ccomponentaddr.h"
#include "kov_core/std/cbugexception.h"

namespace kcs {

class cComponentLocation;

/// Holds the address looked for; in an exception chain it travels as a plain bug exception
/// (the address is not carried). Message "Module (<addr>) not found!".
class cNoSuchModuleException : public kstd::cBugException {
public:
    /// %addr% is the address's text.
    explicit cNoSuchModuleException(const cComponentAddr& address);
    /// %addr% is the location's text; holds the location's address.
    explicit cNoSuchModuleException(const cComponentLocation& location);
    /// %addr% is context (the module context looked for); holds an empty address.
    explicit cNoSuchModuleException(const kstd::cAsciiString& context);
    cNoSuchModuleException(const cNoSuchModuleException& other);
    /// Copy and swap.
    cNoSuchModuleException& operator=(const cNoSuchModuleException& other);
    ~cNoSuchModuleException() override;

    void swap(cNoSuchModuleException& other) noexcept;

    [[nodiscard]] kstd::cAbstractException* createObject() const override;
    /// "cNoSuchModuleException".
    [[nodiscard]] kstd::cAsciiString typeName() const override;

    [[nodiscard]] const cComponentAddr& address() const noexcept { return mAddress; }

private:
    cComponentAddr mAddress;
};

} // namespace kcs
