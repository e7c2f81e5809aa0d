// kcs::cRMIException: a remote slot call or signal connection that failed, with where it
// was aimed (component location and interface index, or interface key) and its name.
#pragma once

#include "kov_core/kcs/ccomponentlocation.h"
#include "kov_core/std/casciistring.h"
#include "kov_core/std/cruntimeexception.h"

#include <cstdint>

namespace kcs {

/// A runtime exception with location, interface index, interface key, operation and signal
/// or slot name. Unlike the other component-system exceptions it carries these fields in an
/// exception chain (store/load), so a factory that makes it by its type name rebuilds it.
class cRMIException : public kstd::cRuntimeException {
public:
    /// What failed. Other values may arrive from a stream; they keep the default message.
    enum Operation : std::uint32_t {
        /// A slot call.
        SlotCall = 0,
        /// A signal connection.
        SignalConnection = 1
    };

    /// Empty location (invalid address, empty texts, process id 0), index 0, key 0,
    /// operation SlotCall, empty name, the default message of a runtime exception. For
    /// factories, which call load() next.
    cRMIException();
    /// Location form, key 0. Message by operation: SlotCall "Unable to call slot "<name>"
    /// on interface <index>!", SignalConnection "Unable to connect signal "<name>" to
    /// interface <index>!", any other the default message.
    cRMIException(const cComponentLocation& location, unsigned int interfaceIndex,
                  Operation operation, const kstd::cAsciiString& name);
    /// Key form, empty location, index 0. Message by operation: SlotCall "Unable to call
    /// slot "<name>" on interface key <key>!", SignalConnection "Unable to connect signal
    /// "<name>" to interface key <key>!", any other the default message.
    cRMIException(unsigned int interfaceKey, Operation operation, const kstd::cAsciiString& name);
    cRMIException(const cRMIException& other);
    /// Copy and swap.
    cRMIException& operator=(const cRMIException& other);
    ~cRMIException() override;

    /// Exchanges the base parts and the five added fields.
    void swap(cRMIException& other) noexcept;

    [[nodiscard]] kstd::cAbstractException* createObject() const override;
    /// "cRMIException".
    [[nodiscard]] kstd::cAsciiString typeName() const override;
    /// The runtime exception's record, then location, interface index, interface key,
    /// operation (unsigned 32-bit items) and name (ASCII text item).
    void store(ksa::cAbstractSerializer& s) const override;
    /// Reads what store writes. Strong guarantee: a failure leaves the exception as it was
    /// (the stream error passes).
    void load(ksa::cAbstractDeserializer& d) override;

    [[nodiscard]] const cComponentLocation& location() const noexcept { return mLocation; }
    [[nodiscard]] unsigned int interfaceIndex() const noexcept { return mInterfaceIndex; }
    [[nodiscard]] unsigned int interfaceKey() const noexcept { return mInterfaceKey; }
    [[nodiscard]] Operation operation() const noexcept { return mOperation; }
    [[nodiscard]] const kstd::cAsciiString& signalSlotName() const noexcept {
        return mSignalSlotName;
    }

private:
    cComponentLocation mLocation;
    std::uint32_t mInterfaceIndex = 0;
    std::uint32_t mInterfaceKey = 0;
    Operation mOperation = SlotCall;
    kstd::cAsciiString mSignalSlotName;
};

} // namespace kcs
