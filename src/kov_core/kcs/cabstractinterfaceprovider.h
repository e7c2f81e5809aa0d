// kcs::cAbstractInterfaceProvider: keeps the interfaces a module offers, owned or not, in
// the order they were added, and finds them by name, index, object or description.
#pragma once

#include "kov_core/kcs/cregisteredinterface.h"
#include "kov_core/std/tautoptr.h"
#include "kov_core/std/tptrlist.h"
#include "kov_core/std/tptrvector.h"

namespace kstd {
class cAsciiString;
}
namespace krmi {
class cConnectable;
}

namespace kcs {

class cAbstractInterface;
class cInterfaceDesc;

/// Owns one record per added interface (guard mode DeleteObject); a record owns its
/// interface when it was added by auto pointer. Lookups go in adding order. Adding or
/// removing invalidates indexes, not references to interfaces that stay.
class cAbstractInterfaceProvider {
public:
    /// No interfaces.
    cAbstractInterfaceProvider();
    cAbstractInterfaceProvider(const cAbstractInterfaceProvider&) = delete;
    cAbstractInterfaceProvider& operator=(const cAbstractInterfaceProvider&) = delete;
    /// Deletes all records, and with them the interfaces the provider owns.
    virtual ~cAbstractInterfaceProvider();

    /// The number of records.
    [[nodiscard]] unsigned int numInterfaces() const noexcept { return mInterfaces.size(); }
    /// A new list, owned by the caller, pointing to every interface in record order; the
    /// list does not own the interfaces.
    [[nodiscard]] kstd::tAutoPtr<kstd::tPtrList<cAbstractInterface>> interfaces() const;
    /// The interface of record index (0 is the first added). An index at or beyond
    /// numInterfaces() throws the runtime exception "No such interface ("given by
    /// index")!" with the range error linked.
    [[nodiscard]] const cAbstractInterface& interface(unsigned int index) const;
    /// The same, checked first against numInterfaces() (container
    /// "cAbstractInterfaceProvider", operation "getInterface").
    [[nodiscard]] cAbstractInterface& getInterface(unsigned int index);

    /// The first interface whose description's name equals name (case-sensitive), or null.
    [[nodiscard]] cAbstractInterface* tryFindInterface(const kstd::cAsciiString& name);
    [[nodiscard]] const cAbstractInterface* tryFindInterface(const kstd::cAsciiString& name) const;
    /// The same; none throws the runtime exception "No such interface ("<name>")!".
    [[nodiscard]] cAbstractInterface& findInterface(const kstd::cAsciiString& name);
    [[nodiscard]] const cAbstractInterface& findInterface(const kstd::cAsciiString& name) const;

    /// The interface that is this very object (by identity), or null.
    [[nodiscard]] const cAbstractInterface* hasInterface(const krmi::cConnectable& object) const;
    /// The same; none throws cNoPublicInterfaceException.
    [[nodiscard]] const cAbstractInterface& findInterface(const krmi::cConnectable& object) const;

    /// The first interface that matches desc (cAbstractInterface::matches), or null.
    [[nodiscard]] cAbstractInterface* hasMatchingInterface(const cInterfaceDesc& desc);
    [[nodiscard]] const cAbstractInterface* hasMatchingInterface(const cInterfaceDesc& desc) const;
    /// The same; none throws the runtime exception "No such interface ("<name>")!" with
    /// the description's name.
    [[nodiscard]] cAbstractInterface& getMatchingInterface(const cInterfaceDesc& desc) const;

protected:
    /// Appends a record that does not own iface; returns iface.
    virtual cAbstractInterface& addInterface(cAbstractInterface& iface);
    /// Appends a record that owns iface (an empty pointer fails the assertion); returns
    /// the interface.
    virtual cAbstractInterface& addInterface(kstd::tAutoPtr<cAbstractInterface> iface);
    /// Removes every record of iface; an owning record deletes it. An interface not held
    /// is no error.
    virtual void removeInterface(cAbstractInterface& iface);

private:
    /// Appends record (taken over) and returns its interface.
    cAbstractInterface& appendRecord(kstd::tAutoPtr<cRegisteredInterface> record);
    /// Index of the first record whose interface is named name; numInterfaces() if none.
    [[nodiscard]] unsigned int indexOfName(const kstd::cAsciiString& name) const;
    /// Index of the first record whose interface matches desc; numInterfaces() if none.
    [[nodiscard]] unsigned int indexOfMatch(const cInterfaceDesc& desc) const;

    kstd::tPtrVector<cRegisteredInterface> mInterfaces;
};

} // namespace kcs
