// kcs::cAbstractPlugIn: a module made by a library's plug-in entry (view-item factories,
// core extensions); it has no address and is never announced.
#pragma once

#include "kov_core/kcs/cabstractmodule.h"

namespace kce {
class cAbstractCoreExtension;
}

namespace kcs {

/// A plug-in; whoever loaded it owns it and deletes it before its class loader.
class cAbstractPlugIn : public cAbstractModule {
public:
    /// The frame goes to the module base, unread.
    explicit cAbstractPlugIn(ksa::cReferenceFrame& frame);
    ~cAbstractPlugIn() override;

    /// true.
    [[nodiscard]] bool isPlugIn() const override;
    /// false.
    [[nodiscard]] bool isComponent() const override;
    /// Whether the plug-in hands out a core extension; false here.
    [[nodiscard]] virtual bool isCoreExtension() const;
    /// The plug-in's core extension. Here: throws kstd::cRuntimeException "Module
    /// ("<name>") does not provide core extension functionality." with the module's name.
    [[nodiscard]] virtual const kce::cAbstractCoreExtension& coreExtension() const;
    /// The plug-in's type name, which plug-in loaders compare with the type they expect;
    /// "none" here.
    [[nodiscard]] virtual kstd::cAsciiString pluginTypeName() const;
};

} // namespace kcs
