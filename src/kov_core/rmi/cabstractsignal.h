// krmi::cAbstractSignal: the type-independent face of every signal: invocation behaviour,
// the record under which it is exported, and the operations a connectable or the
// name-based machinery calls without knowing the signal's argument types.
#pragma once

#include <cstdint>

namespace kstd {
class cAsciiString;
}

namespace krmi {

class cAbstractSlotCall;
class cConnectable;
class cPublicSignal;

/// Base of all signals. Owns nothing: the export record is borrowed. Runs on one thread;
/// nothing here locks.
class cAbstractSignal {
public:
    /// What an emission does while no slot call is connected.
    enum InvocationBehavior : std::int32_t {
        ThrowIfUnconnected = 0, ///< throw cUnconnectedSignalException (the default)
        IgnoreIfUnconnected = 1 ///< return without calling anything
    };
    /// How connect by name finds the slot.
    enum SlotResolving : std::int32_t {
        Lazy = 0,     ///< by name at every emission (every value other than 1 acts so)
        Resolving = 1 ///< once, when connecting
    };
    /// The side of an interface a signal is exported for; stored and carried with the
    /// export record, not interpreted.
    enum InterfaceType : std::uint32_t { itManager = 0, itProvider = 1 };

    /// Behaviour ThrowIfUnconnected, no export record.
    cAbstractSignal() noexcept = default;
    virtual ~cAbstractSignal();

    /// object is going away: drops every slot call on it; returns whether one was dropped.
    virtual bool notifyConnectableDestroyed(cConnectable& object) = 0;
    /// object is going away, and slotCall, a slot call on it bound to this signal, is one
    /// of its attachments: drops at least slotCall (a signal that cannot find one slot call
    /// drops every slot call on object). Here notifyConnectableDestroyed(object).
    virtual bool notifySlotCallOwnerDestroyed(cConnectable& object, cAbstractSlotCall& slotCall);
    /// Connects to the public slot slotName of target (exportable signals only).
    virtual void connect(cConnectable& target, const kstd::cAsciiString& slotName,
                         SlotResolving mode) = 0;
    /// Drops every slot call on object; returns whether one was dropped.
    virtual bool disconnect(const cConnectable& object) = 0;
    /// Describes the parameters and the result into an export record.
    virtual void addParameterInfo(cPublicSignal& record) = 0;
    /// The argument type names joined by ","; empty here.
    [[nodiscard]] virtual kstd::cAsciiString parametersTypeString() const;
    /// The result type name; empty here.
    [[nodiscard]] virtual kstd::cAsciiString returnTypeString() const;

    void setInvocationBehavior(InvocationBehavior behavior) noexcept {
        mInvocationBehavior = behavior;
    }
    [[nodiscard]] InvocationBehavior invocationBehavior() const noexcept {
        return mInvocationBehavior;
    }
    /// Sets the record under which the signal is exported (not owned; null: none).
    void setPublicSignal(cPublicSignal* record) noexcept { mPublicSignal = record; }
    /// The export record, or null when the signal is not exported.
    [[nodiscard]] cPublicSignal* isPublicSignal() const noexcept { return mPublicSignal; }

    /// Exports the signal on owner under name: registers a record with the signal's type
    /// strings, type and description, then describes the parameters into it
    /// (addParameterInfo). The record refers to this signal, which must outlive it.
    void exportSignal(cConnectable& owner, const kstd::cAsciiString& name, InterfaceType type,
                      const kstd::cAsciiString& description);
    /// The name of the export record; without one cBugException "Signal is not a public
    /// one!".
    [[nodiscard]] kstd::cAsciiString publicSignalName() const;

    /// Exchanges the invocation behaviour only.
    void swap(cAbstractSignal& other) noexcept;

protected:
    /// Copies behaviour and export record.
    cAbstractSignal(const cAbstractSignal&) noexcept = default;
    cAbstractSignal& operator=(const cAbstractSignal&) noexcept = default;

    /// Reports a signal destroyed while count emissions of it are running: writes the
    /// source position, a marker line and a 128-frame stack trace to the system debug
    /// output. Nothing when count is 0; never throws.
    static void checkNIC(unsigned int count) noexcept;

private:
    InvocationBehavior mInvocationBehavior = ThrowIfUnconnected;
    cPublicSignal* mPublicSignal = nullptr;
};

} // namespace krmi
