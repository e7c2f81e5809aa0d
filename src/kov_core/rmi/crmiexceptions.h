// The errors of the signal and slot machinery: four exception classes and
// krmi::cRMIExceptions, the static throw functions through which they are raised.
#pragma once

#include "kov_core/std/casciistring.h"
#include "kov_core/std/cbugexception.h"
#include "kov_core/std/cruntimeexception.h"

namespace ksa {
class cReferenceFrame;
}

namespace krmi {

class cPublicSlot;

/// An emission of a signal with invocation behaviour ThrowIfUnconnected and no slot call.
class cUnconnectedSignalException : public kstd::cRuntimeException {
public:
    /// Message "$KTR$Call of an unconnected signal".
    cUnconnectedSignalException();

    [[nodiscard]] kstd::cAbstractException* createObject() const override;
    /// "cUnconnectedSignalException".
    [[nodiscard]] kstd::cAsciiString typeName() const override;
};

/// No public signal of the name.
class cNoSuchSignalException : public kstd::cRuntimeException {
public:
    /// Message "$KTR$Signal "%s%" could not be found in interface!" with the name.
    explicit cNoSuchSignalException(const kstd::cAsciiString& signalName);

    cNoSuchSignalException(const cNoSuchSignalException& other);
    /// Copy and swap.
    cNoSuchSignalException& operator=(const cNoSuchSignalException& other);
    ~cNoSuchSignalException() override;
    /// Exchanges the names and the base parts.
    void swap(cNoSuchSignalException& other) noexcept;

    [[nodiscard]] kstd::cAbstractException* createObject() const override;
    /// "cNoSuchSignalException".
    [[nodiscard]] kstd::cAsciiString typeName() const override;
    [[nodiscard]] const kstd::cAsciiString& signalName() const noexcept { return mSignalName; }

private:
    kstd::cAsciiString mSignalName;
};

/// No public slot of the name.
class cNoSuchSlotException : public kstd::cRuntimeException {
public:
    /// Message "$KTR$Slot "%slot%(%args%)" not found in interface!" with the name and the
    /// argument text ("(?)" when the argument types are unknown).
    cNoSuchSlotException(const kstd::cAsciiString& slotName, const kstd::cAsciiString& arguments);
    /// The argument text is "(" + the frame's type string + ")", the comma-separated type
    /// names its references store (ksa::cSerializeToTypeString; "?" when a reference cannot
    /// be stored); message "$KTR$Slot "%slot%(%args%)" not found in interface" with the name
    /// and that text.
    cNoSuchSlotException(const kstd::cAsciiString& slotName, const ksa::cReferenceFrame& frame);

    cNoSuchSlotException(const cNoSuchSlotException& other);
    /// Copy and swap.
    cNoSuchSlotException& operator=(const cNoSuchSlotException& other);
    ~cNoSuchSlotException() override;
    /// Exchanges the names and the base parts.
    void swap(cNoSuchSlotException& other) noexcept;

    [[nodiscard]] kstd::cAbstractException* createObject() const override;
    /// "cNoSuchSlotException".
    [[nodiscard]] kstd::cAsciiString typeName() const override;
    [[nodiscard]] const kstd::cAsciiString& slotName() const noexcept { return mSlotName; }
    [[nodiscard]] const kstd::cAsciiString& arguments() const noexcept { return mArguments; }

private:
    /// The message of the frame form, which has no closing "!".
    cNoSuchSlotException(const kstd::cAsciiString& slotName, const kstd::cAsciiString& arguments,
                         int);

    kstd::cAsciiString mSlotName;
    kstd::cAsciiString mArguments;
};

/// Arguments or result of an indirect or remote call that do not fit the slot.
class cCallParameterMissmatchException : public kstd::cBugException {
public:
    /// Message "$KTR$Slot parameter of (%slot%) or return value missmatch!" with the name;
    /// for an empty name "$KTR$Slot parameter or return value missmatch on unregistered
    /// slot!".
    explicit cCallParameterMissmatchException(const kstd::cAsciiString& slotName);

    cCallParameterMissmatchException(const cCallParameterMissmatchException& other);
    /// Copy and swap.
    cCallParameterMissmatchException& operator=(const cCallParameterMissmatchException& other);
    ~cCallParameterMissmatchException() override;
    /// Exchanges the names and the base parts.
    void swap(cCallParameterMissmatchException& other) noexcept;

    [[nodiscard]] kstd::cAbstractException* createObject() const override;
    /// "cCallParameterMissmatchException".
    [[nodiscard]] kstd::cAsciiString typeName() const override;
    [[nodiscard]] const kstd::cAsciiString& slotName() const noexcept { return mSlotName; }

private:
    kstd::cAsciiString mSlotName;
};

/// Static throw functions of the signal and slot machinery; none returns.
class cRMIExceptions {
public:
    cRMIExceptions() = delete;

    /// cNoSuchSlotException with the slot name and the argument text.
    [[noreturn]] static void throwNoSuchSlot(const kstd::cAsciiString& name,
                                             const kstd::cAsciiString& args);
    /// cNoSuchSlotException naming the slot and the type string of frame (its second
    /// constructor).
    [[noreturn]] static void throwNoSuchSlot(const kstd::cAsciiString& name,
                                             const ksa::cReferenceFrame& frame);
    /// cCallParameterMissmatchException for slot (its name; the empty name when null). With
    /// a slot, a kstd::cRuntimeException "$KTR$Definition: "%returnValue% %slotName%(%arguments%)""
    /// with the slot's type names is linked to it and cause to that; without, cause is linked
    /// directly.
    [[noreturn]] static void throwParameterMissmatch(const cPublicSlot* slot,
                                                     const kstd::cAbstractException& cause);
    /// kstd::cRuntimeException "$KTR$Missing return value on reference frame while indirect
    /// slot call!" with cause linked.
    [[noreturn]] static void throwMissingReturnValue(const kstd::cAbstractException& cause);
    /// kstd::cBugException "$KTR$Slot is not a public one!".
    [[noreturn]] static void throwSlotNotPublic();
    /// kstd::cBugException "$KTR$Signal is not a public one!".
    [[noreturn]] static void throwSignalNotPublic();
    /// cNoSuchSignalException with the signal name.
    [[noreturn]] static void throwNoSuchSignal(const kstd::cAsciiString& name);
    /// cUnconnectedSignalException.
    [[noreturn]] static void throwUnconnectedSignal();
    /// cBugException "$KTR$Indirect connections not possible with explicit local signals!".
    [[noreturn]] static void throwIndirectLocalConnection();
    /// cBugException "$KTR$Slots connected to an explicit local signal cannot be called
    /// indirectly!".
    [[noreturn]] static void throwIndirectLocalSlotCall();
    /// cBugException "$KTR$Indirect slots cannot be called by reference!".
    [[noreturn]] static void throwIndirectCallSlotCallRef();
};

} // namespace krmi
