// kce::cCoreExtensionMgr: the manager of the core extensions loaded into the process; the
// system singleton holds the one instance for the whole run.
#pragma once

#include "kov_core/kce/cabstractcoreextension.h"
#include "kov_core/kce/cextensionpair.h"
#include "kov_core/std/tautoptr.h"
#include "kov_core/std/tconstarrayref.h"
#include "kov_core/std/tptrlist.h"

namespace ksa {
class cAbstractSerializer;
class cAbstractDeserializer;
class cReferenceFrame;
} // namespace ksa
namespace kucs {
class cAbstractEnDec;
class cString;
} // namespace kucs
namespace kcs {
class cAbstractModule;
}

namespace kce {

class cNetAbstractAddress;

/// Owns its extension pairs, in load order, and creates objects by kind and name: the first
/// extension of the kind whose supports() answers true for the upper-cased name makes it.
/// Nothing checks for a library or name loaded twice; the first loaded always answers.
class cCoreExtensionMgr {
public:
    /// No extensions.
    cCoreExtensionMgr();
    cCoreExtensionMgr(const cCoreExtensionMgr&) = delete;
    cCoreExtensionMgr& operator=(const cCoreExtensionMgr&) = delete;
    /// Deletes the remaining pairs as clear() does.
    virtual ~cCoreExtensionMgr();

    /// Removes and deletes every pair in load order (each pair deletes its plug-in, then the
    /// plug-in's class loader, then its own extension). Empty and usable afterwards; raises
    /// nothing by itself.
    void clear() noexcept;
    /// Appends a pair that owns extension (an extension built in code rather than loaded).
    /// An empty pointer fails the pair's assertion and nothing is appended.
    void add(kstd::tAutoPtr<cAbstractCoreExtension> extension);

    /// Loads the core-extension library for path (made the platform's shared-object file
    /// name; the class loader takes absolute paths only), lists its extension and returns
    /// its plug-in. Load failures come from the class loader; a plug-in that is no core
    /// extension throws kstd::cRuntimeException "Module ("<path>") does not provide core
    /// extension functionality.". After a failure nothing stays loaded.
    kcs::cAbstractModule& load(const kucs::cString& path, ksa::cReferenceFrame& arguments);
    /// The same with an empty reference frame.
    void load(const kucs::cString& path);
    /// The same with a path in the file system's byte encoding.
    void load(const kstd::cAsciiString& path, ksa::cReferenceFrame& arguments);
    /// Whether the library file for path exists (links followed); not whether it is loaded.
    [[nodiscard]] bool has(const kucs::cString& path) const;
    /// The first extension of any kind that serves the upper-cased name, or null.
    [[nodiscard]] const cAbstractCoreExtension* hasExtension(const kstd::cAsciiString& name) const;
    /// Lets every extension of kind append the names it serves, in load order.
    void provides(cAbstractCoreExtension::ExtensionType kind,
                  kstd::tVector<kstd::cAsciiString>& names) const;

    /// A new address from the network address extension for name, which it is given
    /// unchanged. Without such an extension: cUnsupportedExtensionException.
    [[nodiscard]] kstd::tAutoPtr<cNetAbstractAddress>
    createNetAddress(const kstd::cAsciiString& name) const;
    /// A serializer from the serializer extension for name, made from argument alone.
    /// Without such an extension: cUnsupportedExtensionException.
    [[nodiscard]] kstd::tAutoPtr<ksa::cAbstractSerializer>
    createSerializer(const kstd::cAsciiString& name, const kstd::cAsciiString& argument) const;
    /// A deserializer over the contents of file from the serializer extension for name.
    [[nodiscard]] kstd::tAutoPtr<ksa::cAbstractDeserializer>
    createDeserializer(const kstd::cAsciiString& name, const kucs::cString& file) const;
    /// A deserializer over data from the serializer extension for name.
    [[nodiscard]] kstd::tAutoPtr<ksa::cAbstractDeserializer>
    createDeserializer(const kstd::cAsciiString& name,
                       const kstd::tConstArrayRef<char>& data) const;
    /// An encoder from the encoder extension for the upper-cased name, which it is given.
    [[nodiscard]] kstd::tAutoPtr<kucs::cAbstractEnDec>
    createEnDec(const kstd::cAsciiString& name) const;

private:
    /// The first extension of kind serving name (compared upper-cased); else throws
    /// cUnsupportedExtensionException with the kind's label and reportedName.
    [[nodiscard]] const cAbstractCoreExtension& find(cAbstractCoreExtension::ExtensionType kind,
                                                     const kstd::cAsciiString& name,
                                                     const kstd::cAsciiString& reportedName) const;

    kstd::tPtrList<cExtensionPair> mPairs;
};

} // namespace kce
