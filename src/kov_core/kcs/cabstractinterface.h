// kcs::cAbstractInterface: one side of a named contract between components, a signal/slot
// owner whose public slots and signals form the contract, with its description, matching
// of the other side and the stored form the component bridge carries.
#pragma once

#include "kov_core/kcs/cinterfacedesc.h"
#include "kov_core/rmi/cconnectable.h"
#include "kov_core/rmi/pivoid.h"
#include "kov_core/rmi/tlocalsignal.h"

namespace ksa {
class cAbstractSerializer;
class cAbstractDeserializer;
} // namespace ksa

namespace krmi {
class cAbstractRMIFactory;
}

namespace kcs {

class cAbstractInterface;

} // namespace kcs

namespace krmi {
extern template class tLocalSignalBase<piVoid, const kcs::cAbstractInterface&>;
extern template class tLocalSignal<piVoid, const kcs::cAbstractInterface&>;
} // namespace krmi

namespace kcs {

/// An interface: public slots and signals (of the connectable base) under a description.
/// Owns its interface signal and its description; the description is fixed at
/// construction and replaced only by load. Derived classes bind to the other side in
/// connect and undo it in disconnect.
class cAbstractInterface : public krmi::cConnectable {
public:
    using tInterfaceSignal = krmi::localSignal1<piVoid, const cAbstractInterface&>;

    /// Copies desc; the interface signal ignores emissions while unconnected.
    explicit cAbstractInterface(const cInterfaceDesc& desc);
    ~cAbstractInterface() override;

    /// Binds this side to other, the matching interface of the other side.
    virtual void connect(cAbstractInterface& other) = 0;
    /// Undoes the binding made by connect.
    virtual void disconnect() = 0;

    [[nodiscard]] const cInterfaceDesc& desc() const noexcept { return mDesc; }
    /// A signal carrying an interface; invocation behaviour IgnoreIfUnconnected.
    [[nodiscard]] tInterfaceSignal& sigInterface() noexcept { return mSigInterface; }

    /// True when desc is of the other side than this interface's description and has the
    /// same name (case-sensitive); author, version and description are not compared.
    [[nodiscard]] bool matches(const cInterfaceDesc& desc) const;

    /// Stores the description, then an unnamed context with every public slot record and
    /// an unnamed context with every public signal record, each in list order.
    void store(ksa::cAbstractSerializer& s) const;
    /// Rebuilds the interface from the stored form: clears the connectable part, reads the
    /// description, then registers a proxy made by factory for every public slot and
    /// signal read. A failure passes; the interface may then have lost its public slots
    /// and signals and may hold the new description.
    void load(ksa::cAbstractDeserializer& d, krmi::cAbstractRMIFactory& factory);

private:
    tInterfaceSignal mSigInterface;
    cInterfaceDesc mDesc;
};

} // namespace kcs
