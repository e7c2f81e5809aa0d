// kmva::cAbstractNodeUI: the untyped half of every model/view node: name, the two version
// counters, the reference from a view node to its model node, the change signals and the
// propagation of value and property changes through a model node and all its view nodes.
#pragma once

#include "kov_core/rmi/cconnectable.h"
#include "kov_core/rmi/pivoid.h"
#include "kov_core/rmi/tlocalsignal.h"
#include "kov_core/std/casciistring.h"
#include "kov_core/std/thash.h"
#include "kov_core/std/tlist.h"
#include "kov_core/std/tsharedobject.h"
#include "kov_core/std/tsharedobjectwatch.h"
#include "kov_core/ucs/cstring.h"
#include "mva2/kov_mva/model/caspect.h"

#include <cstdint>
#include <memory>
#include <type_traits>

namespace ksa {
class cAbstractDeserializer;
class cAbstractSerializer;
class cReferenceFrame;
} // namespace ksa

namespace kmva {

class cAbstractNodeUI;
class cBasicModelProperties;
class cDMDataModel;

} // namespace kmva

namespace krmi {
extern template class tLocalSignalBase<piVoid, const kmva::cAbstractNodeUI&>;
extern template class tLocalSignal<piVoid, const kmva::cAbstractNodeUI&>;
} // namespace krmi

namespace kmva {

/// One named, versioned value of a data model. A model node has no reference and owns its
/// value and properties (in the typed subclass); a view node references the model node
/// (the root of its chain) and reads and writes the model node's storage in place.
///
/// Owns its signals (made on first request, each ignoring an emission without slot calls),
/// its aspect list, its definitions and its features sub-model; borrows the reference.
/// Invariants: a view node is connected to its reference's sigInvalid and sigModelChanged;
/// versions only change through supplyValueChange / supplyPropertiesChanged, which emit
/// exactly when the version changes. Runs on the main work queue's thread only.
class cAbstractNodeUI : public krmi::cConnectable {
public:
    /// Marker held by whoever starts a change (in a kstd::tSharedObject) for as long as it
    /// wants to recognise its own change; its identity is its address.
    class cTransaction {
    public:
        cTransaction() noexcept = default;
        cTransaction(const cTransaction&) = delete;
        /// Copies nothing: a transaction stays itself.
        cTransaction& operator=(const cTransaction&) noexcept { return *this; }
    };

    using tSigChanged = krmi::localSignal0<piVoid>;
    using tSigNode = krmi::localSignal1<piVoid, const cAbstractNodeUI&>;
    using tDefinitions = kstd::tHash<kucs::cString, kucs::cString>;
    using tAspects = kstd::tList<cAspect>;
    using tTransactionWatch = kstd::tSharedObjectWatch<cTransaction>;
    using tTransactionHandle = kstd::tSharedObject<cTransaction>;

    /// A model node with an empty name and versions 0.
    cAbstractNodeUI();
    /// A model node named name.
    explicit cAbstractNodeUI(const kstd::cAsciiString& name);
    cAbstractNodeUI(const cAbstractNodeUI&) = delete;
    cAbstractNodeUI& operator=(const cAbstractNodeUI&) = delete;
    /// Destroys features, aspects, definitions and signals (ending their connections);
    /// emits nothing. Typed nodes drop their reference first, which emits sigInvalid.
    ~cAbstractNodeUI() override;

    [[nodiscard]] const kstd::cAsciiString& name() const noexcept { return mName; }
    /// Stores a copy shrunk to its length.
    void setName(const kstd::cAsciiString& name);

    /// The referenced node; null for a model node.
    [[nodiscard]] cAbstractNodeUI* isView() noexcept { return mpRef; }
    [[nodiscard]] const cAbstractNodeUI* isView() const noexcept { return mpRef; }
    /// The end of the reference chain (this node when it has no reference).
    [[nodiscard]] cAbstractNodeUI& root() noexcept;
    [[nodiscard]] const cAbstractNodeUI& root() const noexcept;

    [[nodiscard]] std::uint32_t contentsVersion() const noexcept { return mContentsVersion; }
    [[nodiscard]] std::uint32_t propertiesVersion() const noexcept { return mPropertiesVersion; }
    /// True while a submit() runs on this node.
    [[nodiscard]] bool isSubmit() const noexcept { return mSubmitDepth != 0; }
    /// True while a submitProperties() runs on this node.
    [[nodiscard]] bool isSubmitProperties() const noexcept { return mSubmitPropertiesDepth != 0; }

    /// The value changed. Made on first call.
    tSigChanged& sigChanged();
    /// The value or the properties changed; the argument is this node. Made on first call.
    tSigNode& sigModelChanged();
    /// The properties changed. Made on first call.
    tSigChanged& sigPropertiesChanged();
    /// The node is about to lose its reference or to die; the argument is this node.
    tSigNode& sigInvalid();
    /// The node has just got a reference.
    tSigChanged& sigValid();

    /// Drops the present reference (sigInvalid, features go, connections to the old
    /// reference end) and, when ref is not null, attaches to ref: takes its name and
    /// versions, connects to its sigInvalid and sigModelChanged and emits sigValid.
    virtual void setRef(cAbstractNodeUI* ref);

    /// The type-name text of the value ("piInt64", "cString", ...).
    [[nodiscard]] virtual kstd::cAsciiString typeName() const = 0;
    /// Appends references to the value and then to the properties to frame.
    virtual void leaveObjectReference(ksa::cReferenceFrame& frame) = 0;
    [[nodiscard]] virtual const cBasicModelProperties& basicProperties() const = 0;
    [[nodiscard]] virtual cBasicModelProperties& basicProperties() = 0;
    /// True when the node has storage.
    [[nodiscard]] virtual bool isValid() const = 0;
    /// Writes the node (label, value with flag 1, properties with flag 2).
    virtual void serialize(ksa::cAbstractSerializer& s, unsigned int flags) const = 0;
    /// Reads what serialize wrote; changes no version.
    virtual void deserialize(ksa::cAbstractDeserializer& d, unsigned int flags) = 0;

    /// The value changed: raises contentsVersion by one and tells the model node, every
    /// view node and all their observers synchronously (the model node first, this node
    /// last). When an observer throws, the exception passes on, every node whose update
    /// was running gets its previous version back, and the model node remembers the
    /// abandoned version so that the next submit on any node of it goes past it.
    void submit();
    /// submit() with watch attached to the model node while it runs (isTransaction).
    void submit(const tTransactionWatch& watch);
    /// submit() for propertiesVersion.
    void submitProperties();
    void submitProperties(const tTransactionWatch& watch);
    /// Schedules a submit() of the model node (of this node when it has no reference) on
    /// the main work queue; every call gives one submit.
    void submitLater();
    void submitLater(const tTransactionHandle& transaction);
    void submitPropertiesLater();
    void submitPropertiesLater(const tTransactionHandle& transaction);

    /// Takes version v as contentsVersion unless it is the present one: passes it on to the
    /// reference, then emits the value change. Restores the old version when that throws.
    /// The present version returns at once, inline (the echo every view node sends back).
    void supplyValueChange(std::uint32_t v) {
        if (v != mContentsVersion)
            takeValueChange(v);
    }
    /// The same for propertiesVersion and the properties change.
    void supplyPropertiesChanged(std::uint32_t v) {
        if (v != mPropertiesVersion)
            takePropertiesChanged(v);
    }

    /// A copy of the model node's transaction watch (empty outside a submit with one).
    [[nodiscard]] tTransactionWatch hasTransaction() const;
    /// True when the model node's transaction watch observes the live object t.
    [[nodiscard]] bool isTransaction(const cTransaction& t) const;

    /// The aspect list (of the reference, one level, when there is one); without a list
    /// kstd::cRuntimeException "Node <name> doest not provide aspects!".
    [[nodiscard]] tAspects& aspects();
    [[nodiscard]] const tAspects& aspects() const;
    /// The aspect list or null.
    [[nodiscard]] const tAspects* hasAspects() const noexcept;
    /// The first aspect named name, or null.
    [[nodiscard]] cAspect* hasAspect(const kstd::cAsciiString& name);
    /// hasAspect(name); when missing kstd::cBugException "Node <node> not provides aspect
    /// <name>!".
    [[nodiscard]] cAspect& aspect(const kstd::cAsciiString& name);
    /// Makes the list when missing, submits the properties (observers are told before the
    /// aspect is in the list), then appends a copy and returns it. Names may repeat.
    cAspect& addAspect(const cAspect& aspect);
    cAspect& addAspect(const kstd::cAsciiString& name, const kstd::cAsciiString& desc);
    /// The current aspect name; only stored.
    void setAspect(const kstd::cAsciiString& name);
    [[nodiscard]] const kstd::cAsciiString& aspect() const noexcept { return mAspect; }

    /// The model node's sub-model "features" (stand-alone, not registered), made on first
    /// call and owned by the model node.
    [[nodiscard]] cDMDataModel& features();
    /// The features of the reference (one level) or of this node; null when not made.
    [[nodiscard]] cDMDataModel* hasFeatures() const noexcept;

    /// Free string definitions of this node; a missing key read through operator[] is
    /// added with an empty value. Nothing in the node reads them.
    [[nodiscard]] tDefinitions& definitions();

protected:
    /// Emits sigModelChanged(*this), then sigChanged, each if it exists.
    virtual void emitValueChange();
    /// Emits sigModelChanged(*this), then sigPropertiesChanged, each if it exists.
    virtual void emitPropertiesChange();
    /// The reference changed: takes its contents and properties versions.
    virtual piVoid sltModelChanged(const cAbstractNodeUI& source);
    /// The reference is going: drops it (virtual setRef(null)).
    virtual piVoid sltNotifyRefInvalid(const cAbstractNodeUI& source);

public:
    /// deserialize for a caller that has found the node's label already (or whose reader
    /// prefers no labels). This base looks it up again through deserialize, where a reader
    /// stays; tGenericNode reads on without the second search. Declared after the other
    /// virtual operations so that it takes the last slot.
    virtual void deserializeFoundLabel(ksa::cAbstractDeserializer& d, unsigned int flags);

protected:
    /// Emits sigInvalid(*this) if it exists, then destroys the features sub-model.
    void invalidate();
    /// setRef with a copy of follow (owned by this node, calling its sltModelChanged) as the
    /// connection to the new reference's sigModelChanged.
    void setRefFollowing(cAbstractNodeUI* target, const tSigNode::SlotCall& follow);

    /// True when an emission of signal calls nothing and cannot throw: it does not exist, or
    /// it has no slot call and ignores an emission without one.
    [[nodiscard]] static bool isIdle(const krmi::cLocalSignalCore* signal) noexcept {
        return !signal ||
               (!signal->isConnected() &&
                signal->invocationBehavior() == krmi::cAbstractSignal::IgnoreIfUnconnected);
    }
    /// True when a submit() of this node would only raise contentsVersion by one: the node
    /// has no reference, no abandoned version is pending, and sigModelChanged and sigChanged
    /// are idle. A subclass whose emitValueChange adds nothing at the moment may then call
    /// countUnobservedChange() in place of submit() (tGenericNode with an idle value signal).
    [[nodiscard]] bool isUnobserved() const noexcept {
        return isIdle(mpSigModelChanged.get()) && !mpRef && !mContentsGate.pending &&
               isIdle(mpSigChanged.get());
    }
    /// True only while nothing that a submit() of this node tells can exist: the subclass
    /// made the node's storage (setQuiet) and since then no sigChanged or sigModelChanged
    /// was made and setRef was not called (nor noteValueSignal). So no version was abandoned
    /// either, as only an observer can fail a submit. A quiet node is unobserved
    /// (isUnobserved()); one test in place of those of isUnobserved().
    [[nodiscard]] bool isQuiet() const noexcept { return mQuiet; }
    /// For a subclass that has just made the node's storage, nothing else yet.
    void setQuiet() noexcept { mQuiet = true; }
    /// For a subclass that made a signal of its own that a submit emits (its value signal):
    /// ends the quiet and counts as a signal beyond sigChanged.
    void noteValueSignal() noexcept {
        mQuiet = false;
        mMoreSignals = true;
    }
    /// False while sigModelChanged and the subclass's value signal (noteValueSignal) were
    /// never made: a change then tells sigChanged only.
    [[nodiscard]] bool hasMoreSignals() const noexcept { return mMoreSignals; }
    /// What submit() does when isUnobserved(): no allocation, no emission.
    void countUnobservedChange() noexcept { ++mContentsVersion; }
    /// supplyValueChange(v) with emit() in place of the virtual emitValueChange(), for a
    /// subclass whose emission is final: the view node's path of sltModelChanged in one
    /// frame. Restores the old version when emit (or the reference) throws.
    template <class tEmit> void supplyValueChangeWith(std::uint32_t v, tEmit&& emit) {
        if (v == mContentsVersion)
            return;
        const std::uint32_t previous = mContentsVersion;
        mContentsVersion = v;
        try {
            if (mpRef)
                mpRef->supplyValueChange(v);
            emit();
        } catch (...) {
            mContentsVersion = previous;
            throw;
        }
    }
    /// sltModelChanged's value step, supplyValueChangeWith(source.contentsVersion(), emit),
    /// for a view node told by source.
    template <class tEmit>
    [[gnu::always_inline]] void followValueWith(const cAbstractNodeUI& source, tEmit&& emit) {
        const std::uint32_t v = source.mContentsVersion;
        if (v == mContentsVersion)
            return;
        const std::uint32_t previous = mContentsVersion;
        mContentsVersion = v;
        try {
            // The reference is source itself as a rule, which holds v already.
            if (cAbstractNodeUI* const ref = mpRef; ref != &source) [[unlikely]] {
                if (ref)
                    ref->supplyValueChange(v);
            }
            emit();
        } catch (...) {
            mContentsVersion = previous;
            throw;
        }
    }
    /// submit() with emit() in place of the virtual emitValueChange(), for a subclass whose
    /// emission is final. A model node without an abandoned version takes the step in line;
    /// any other node takes submit().
    template <class tEmit> [[gnu::always_inline]] void submitValueWith(tEmit&& emit) {
        if (mpRef || mContentsGate.pending) {
            submit();
            return;
        }
        // supplyValueChangeWith(next, emit) without a reference: next always differs.
        const std::uint32_t previous = mContentsVersion;
        const std::uint32_t next = previous + 1;
        ++mSubmitDepth;
        mContentsVersion = next;
        try {
            emit();
        } catch (...) {
            mContentsVersion = previous;
            --mSubmitDepth;
            abandonVersion(next, false);
            throw;
        }
        --mSubmitDepth;
    }
    /// The emission of this base: sigModelChanged(*this), then sigChanged, each unless idle.
    [[gnu::always_inline]] void emitNodeValueSignals() { emitNodeValueSignalsWith<false>(nullptr); }
    /// The held emission of sigChanged alone (see emitNodeValueSignalsWith), for a node
    /// without more signals (hasMoreSignals()).
    [[gnu::always_inline]] void emitSigChangedHeld() {
        if (mpSigChanged) [[likely]]
            mpSigChanged->emitHeld();
    }
    /// emitNodeValueSignals for a subclass. tHeld: the caller touches this node afterwards
    /// (so a slot must not destroy it) and single slot calls run without an emission frame
    /// (tLocalSignalBase::emitHeld). follow, unless nullptr, calls the slot calls of
    /// sigModelChanged marked nodeFollow in line (tLocalSignalBase::emitMarked).
    template <bool tHeld, class tFollow>
    [[gnu::always_inline]] void emitNodeValueSignalsWith(tFollow&& follow) {
        // The node made the signals itself (exactly a tSigNode): no virtual call.
        if constexpr (!std::is_null_pointer_v<std::remove_cvref_t<tFollow>>) {
            if (!isIdle(mpSigModelChanged.get()))
                mpSigModelChanged->emitMarked<krmi::cAbstractSlotCall::cMark::nodeFollow>(follow,
                                                                                          *this);
        } else if constexpr (tHeld) {
            if (mpSigModelChanged)
                mpSigModelChanged->emitHeld(*this);
        } else if (!isIdle(mpSigModelChanged.get())) {
            mpSigModelChanged->tSigNode::operator()(*this);
        }
        if constexpr (tHeld) {
            if (mpSigChanged) [[likely]]
                mpSigChanged->emitHeld();
        } else if (!isIdle(mpSigChanged.get())) {
            (*mpSigChanged)();
        }
    }

private:
    /// The version a submit moves to: one past current, or past the model node's abandoned
    /// version when that lies ahead.
    struct cVersionGate {
        std::uint32_t abandoned = 0;
        bool pending = false;
    };
    [[nodiscard]] static std::uint32_t nextVersion(std::uint32_t current, cVersionGate& gate);
    /// submit() or submitProperties().
    void submitWith(bool properties);
    /// A submit to version next failed: the model node remembers next as abandoned unless
    /// it remembers a later one.
    void abandonVersion(std::uint32_t next, bool properties) noexcept;
    /// supplyValueChange and supplyPropertiesChanged for a version that differs.
    void takeValueChange(std::uint32_t v);
    void takePropertiesChanged(std::uint32_t v);
    /// submitWith with watch attached to the model node while it runs.
    void submitAttributed(const tTransactionWatch& watch, bool properties);

    std::unique_ptr<tDefinitions> mpDefinitions;
    std::unique_ptr<tSigChanged> mpSigChanged;
    std::unique_ptr<tSigNode> mpSigModelChanged;
    std::unique_ptr<tSigChanged> mpSigPropertiesChanged;
    std::unique_ptr<tSigNode> mpSigInvalid;
    std::unique_ptr<tSigChanged> mpSigValid;
    kstd::cAsciiString mName;
    std::uint32_t mContentsVersion = 0;
    /// See isQuiet(); next to the version that a quiet submit counts.
    bool mQuiet = false;
    /// See hasMoreSignals().
    bool mMoreSignals = false;
    std::uint32_t mPropertiesVersion = 0;
    std::uint32_t mSubmitDepth = 0;
    std::uint32_t mSubmitPropertiesDepth = 0;
    std::unique_ptr<tAspects> mpAspects;
    kstd::cAsciiString mAspect;
    std::unique_ptr<cDMDataModel> mpFeatures;
    cAbstractNodeUI* mpRef = nullptr;
    tTransactionWatch mTransaction;
    cVersionGate mContentsGate;
    cVersionGate mPropertiesGate;
};

} // namespace kmva
