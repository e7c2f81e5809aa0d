// kcs::cAbstractModule: the main object of a library that the framework loads (or of a part
// of a program registered by hand): the common base of components and plug-ins.
#pragma once

#include "kov_core/kcs/cabstractinterfaceprovider.h"
#include "kov_core/kcs/cmoduleinfo.h"
#include "kov_core/rmi/cconnectable.h"

namespace ksa {
class cAbstractDeserializer;
class cAbstractSerializer;
class cReferenceFrame;
} // namespace ksa

namespace kpi {
class cAbstractClassLoader;
}

namespace kcs {

/// A signal/slot owner with its module information and the class loader of the library it
/// came from (not owned). While a loader is set the module holds the one reference that the
/// loader counted when it created the module; the destructor gives it back (decRef), so the
/// module must be destroyed before its loader.
///
/// It is also the provider of the module's interfaces. The three settings hooks let the
/// application store, load and apply a module's settings.
class cAbstractModule : public krmi::cConnectable, public cAbstractInterfaceProvider {
public:
    /// Default module information, no class loader.
    cAbstractModule();
    /// The same; the frame is not read (derived constructors read their arguments from it).
    explicit cAbstractModule(ksa::cReferenceFrame& frame);
    cAbstractModule(const cAbstractModule&) = delete;
    cAbstractModule& operator=(const cAbstractModule&) = delete;
    /// Gives the loader's reference back when a loader is set.
    ~cAbstractModule() override;

    [[nodiscard]] virtual bool isPlugIn() const = 0;
    [[nodiscard]] virtual bool isComponent() const = 0;
    /// Writes the module's settings to s; does nothing here.
    virtual void storeSettings(ksa::cAbstractSerializer& s) const;
    /// Reads the module's settings from d; does nothing here.
    virtual void loadSettings(ksa::cAbstractDeserializer& d);
    /// Puts the settings read by loadSettings into effect; does nothing here.
    virtual void applySettings();

    [[nodiscard]] const cModuleInfo& info() const noexcept { return mInfo; }
    /// True while no class loader is set (a module not loaded from a library).
    [[nodiscard]] bool isStatic() const noexcept { return mpClassLoader == nullptr; }
    /// Stores the loader that created the module (not owned; it takes over the reference the
    /// loader counted for it, no further one is taken) and sets the module information's
    /// context to context.
    void setClassLoader(kpi::cAbstractClassLoader* loader, const kstd::cAsciiString& context);
    /// The loader that created the module, or null.
    [[nodiscard]] kpi::cAbstractClassLoader* classLoader() const noexcept { return mpClassLoader; }

protected:
    /// Derived constructors fill name, author and description through it.
    [[nodiscard]] cModuleInfo& moduleInfo() noexcept { return mInfo; }

private:
    kpi::cAbstractClassLoader* mpClassLoader = nullptr;
    cModuleInfo mInfo;
};

} // namespace kcs
