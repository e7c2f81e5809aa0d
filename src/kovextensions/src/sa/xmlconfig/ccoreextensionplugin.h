// cCoreExtensionPlugIn: the plug-in object of the XML-Config core-extension library, made by
// the library's entry point moduleInitPlugIn.
#pragma once

#include "kov_core/kcs/cabstractplugin.h"
#include "kovextensions/src/sa/xmlconfig/cxmlconfigextension.h"

/// A core extension plug-in holding the XML-Config serializer extension, which it creates
/// with its own build information and destroys with itself.
class cCoreExtensionPlugIn final : public kcs::cAbstractPlugIn {
public:
    /// The frame goes to the plug-in base.
    explicit cCoreExtensionPlugIn(ksa::cReferenceFrame& frame);
    ~cCoreExtensionPlugIn() override;

    /// true.
    [[nodiscard]] bool isPlugIn() const override;
    /// false.
    [[nodiscard]] bool isComponent() const override;
    /// true.
    [[nodiscard]] bool isCoreExtension() const override;
    /// The XML-Config extension.
    [[nodiscard]] const kce::cAbstractCoreExtension& coreExtension() const override;

private:
    cXMLConfigExtension mExtension;
};
