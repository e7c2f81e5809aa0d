// knet::cNetSocketsPlugIn: the plug-in object of the network core-extension library; the
// library's entry points make it.
#pragma once

#include "kov_core/kcs/cabstractplugin.h"
#include "kovextensions/src/kce/netsockets/cnetsocketsextension.h"

namespace knet {

/// A core extension that holds the address factory.
class cNetSocketsPlugIn final : public kcs::cAbstractPlugIn {
public:
    /// The frame goes to the plug-in base; the module is named "KCENetSockets".
    explicit cNetSocketsPlugIn(ksa::cReferenceFrame& frame);
    ~cNetSocketsPlugIn() override;

    /// true.
    [[nodiscard]] bool isCoreExtension() const override;
    /// The address factory.
    [[nodiscard]] const kce::cAbstractCoreExtension& coreExtension() const override;

private:
    cNetSocketsExtension mExtension;
};

} // namespace knet
