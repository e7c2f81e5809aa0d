// cQFrameBoxFactory: the factory of the view plug-in KPQtKMVFrame
// (element key "FrameBox").
#pragma once

#include "kovqt4/src/q4assist/q4kmv/qkmvgeneric/ckq4kmvviewpluginfactory.h"

/// A group container of dialogs (structure kind 0, target kind 1) in the category "Groups".
class cQFrameBoxFactory : public cKQ4KMVViewPlugInFactory {
public:
    explicit cQFrameBoxFactory(ksa::cReferenceFrame& frame);
    ~cQFrameBoxFactory() override;

    [[nodiscard]] unsigned int structureType() const override;
    [[nodiscard]] unsigned int targetType() const override;
    [[nodiscard]] bool acceptsChildElements() const override;
    [[nodiscard]] kstd::cAsciiString categoryName() const override;
    [[nodiscard]] kstd::cAsciiString displayName() const override;
    /// "FrameBox".
    [[nodiscard]] kstd::cAsciiString elementTypeName() const override;
    [[nodiscard]] kstd::tAutoPtr<kmva::cDVAbstractStdDMViewProperties>
    createDefaultProperties() const override;
    /// Reads the frame box properties, hands a new frame box to addViewElement and makes it the
    /// parent widget of the children that follow.
    void create(cKQ4KMVAbstractMVIData& item, cKQ4KMVDataViewMgr& mgr,
                kmva::cDVDataViewArgList& args,
                ksa::cAbstractDeserializer& properties) const override;
    [[nodiscard]] kstd::cAsciiString description() const override;
};
