// cKovAppConfig: the application configuration, the modules an application is assembled
// from (core extensions, components, application components, in order) with their creation
// parameters and settings, and the settings of the application object itself. It is read
// from and written to any (de)serializer; on disk it is an "XML-Config" document.
#pragma once

#include "kov_core/std/casciistring.h"
#include "kov_core/std/tarray.h"
#include "kov_core/std/tptrvector.h"
#include "kov_core/ucs/cstring.h"

#include <cstdint>

namespace ksa {
class cAbstractDeserializer;
class cAbstractSerializer;
} // namespace ksa

class cKovRoot;

/// Owns its items (deleted with it), unless it is a copy: a copy lists the same item
/// objects without owning them, so the configuration copied from must outlive it. The blobs
/// (module parameters, module settings, application settings) hold binary-serialized data
/// with labels kept; they are stored with pools fitted to their length, whatever array they
/// were given in (a serializer's array grows in 256 KB sectors, which every copy would
/// keep). Main work queue only.
class cKovAppConfig {
public:
    using tByteArray = kstd::tArray<char, kstd::tArrayByteLevelTraits<char>>;

    /// The kind of a module.
    enum LoadableType : std::uint32_t {
        /// Context "CoreExtension" (and any context type not listed here).
        CoreExtension = 0,
        /// Context "Component".
        Component = 1,
        /// Context "AppComponent": created by the host.
        AppComponent = 2
    };

    /// One module to load. Copyable value.
    class cLoadableItem {
    public:
        /// Not skipped, empty texts and blobs, core extension.
        cLoadableItem();
        /// Not skipped.
        cLoadableItem(const kucs::cString& fileName, const kstd::cAsciiString& moduleContext,
                      const tByteArray& moduleParameter, const tByteArray& moduleSettings,
                      LoadableType type, const kstd::cAsciiString& typeName);
        /// Exchanges every field.
        void swap(cLoadableItem& other) noexcept;

        /// The loader passes over a skipped item.
        [[nodiscard]] bool skipLoading() const noexcept { return mSkipLoading; }
        void setSkipLoading(bool skip) noexcept { mSkipLoading = skip; }
        /// The library file name, also shown as the current module while it loads.
        [[nodiscard]] const kucs::cString& fileName() const noexcept { return mFileName; }
        /// The name recorded in the loaded component; patchConfig finds it by this name.
        [[nodiscard]] const kstd::cAsciiString& moduleContext() const noexcept {
            return mModuleContext;
        }
        /// Creation parameters.
        [[nodiscard]] const tByteArray& moduleParameter() const noexcept {
            return mModuleParameter;
        }
        /// Settings handed to the module after loading.
        [[nodiscard]] const tByteArray& moduleSettings() const noexcept { return mModuleSettings; }
        void setModuleSettings(const tByteArray& settings);
        [[nodiscard]] LoadableType type() const noexcept { return mType; }
        /// Free text naming the kind of an application component; the host's business.
        [[nodiscard]] const kstd::cAsciiString& typeName() const noexcept { return mTypeName; }
        /// "CoreExtension", "Component" or "AppComponent".
        [[nodiscard]] const char* contextTypeName() const noexcept;

    private:
        bool mSkipLoading = false;
        kucs::cString mFileName;
        kstd::cAsciiString mModuleContext;
        tByteArray mModuleParameter;
        tByteArray mModuleSettings;
        LoadableType mType = CoreExtension;
        kstd::cAsciiString mTypeName;
    };

    using tItems = kstd::tPtrVector<cLoadableItem>;

    /// No items, empty application settings.
    cKovAppConfig();
    /// Lists other's items without owning them; copies the application settings.
    cKovAppConfig(const cKovAppConfig& other);
    /// The same; the items owned before are deleted.
    cKovAppConfig& operator=(const cKovAppConfig& other);
    virtual ~cKovAppConfig();

    /// Deletes (or, in a copy, forgets) all items and empties the application settings.
    void clear();
    /// Appends a new item with these values, not skipped.
    void addLoadable(const kucs::cString& fileName, const kstd::cAsciiString& moduleContext,
                     const tByteArray& moduleParameter, const tByteArray& moduleSettings,
                     LoadableType type, const kstd::cAsciiString& typeName);
    /// Replaces the application settings.
    void setAppConfig(const tByteArray& settings);

    /// The items in file order.
    [[nodiscard]] const tItems& loadables() const noexcept { return mItems; }
    /// The application settings.
    [[nodiscard]] const tByteArray& appConfig() const noexcept { return mAppConfig; }

    /// Writes the document: context "Global" with the label "Version" ("v1.0"), context
    /// "StartUp" with context "Modules" holding one context per item, then the label
    /// "Application" and context "AppSpecific" with the application settings. The
    /// serializer's errors pass.
    void store(ksa::cAbstractSerializer& s) const;
    /// Reads a document as store writes it and appends its items to those present; the
    /// application settings are replaced. The version text is read, not checked. The
    /// deserializer's errors (missing label, wrong context type, end of context) pass; the
    /// items read before stay.
    void load(ksa::cAbstractDeserializer& d);
    /// Refreshes the stored settings from the running modules: every item that is neither
    /// skipped nor a core extension gets the settings of the component named by its module
    /// context, then the application settings those of the component at 1:1. A component
    /// that is missing stops the walk with the module manager's error; the items patched so
    /// far keep their new settings.
    void patchConfig(cKovRoot& root);

private:
    /// Reads one item context and appends the item.
    void loadItem(ksa::cAbstractDeserializer& d);

    tItems mItems;
    tByteArray mAppConfig;
};
