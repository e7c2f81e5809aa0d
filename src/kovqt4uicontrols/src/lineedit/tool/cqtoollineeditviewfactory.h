// cQToolLineEditViewFactory: the factory of the view plug-in KPQtKMVToolTextField
// (element key "ToolBarLineEdit").
#pragma once

#include "kovqt4/src/q4assist/q4kmv/qkmvgeneric/ckq4kmvviewpluginfactory.h"

/// A tool-bar item (structure kind 4, target kind 3) in the category "ToolBar".
class cQToolLineEditViewFactory : public cKQ4KMVViewPlugInFactory {
public:
    explicit cQToolLineEditViewFactory(ksa::cReferenceFrame& frame);
    ~cQToolLineEditViewFactory() override;

    [[nodiscard]] unsigned int structureType() const override;
    [[nodiscard]] unsigned int targetType() const override;
    [[nodiscard]] bool acceptsChildElements() const override;
    [[nodiscard]] kstd::cAsciiString categoryName() const override;
    [[nodiscard]] kstd::cAsciiString displayName() const override;
    /// "ToolBarLineEdit".
    [[nodiscard]] kstd::cAsciiString elementTypeName() const override;
    [[nodiscard]] kstd::tAutoPtr<kmva::cDVAbstractStdDMViewProperties>
    createDefaultProperties() const override;
    /// Reads the string properties (view type 0) and adds a new line edit to the target's tool bar.
    void create(cKQ4KMVAbstractMVIData& item, cKQ4KMVDataViewMgr& mgr,
                kmva::cDVDataViewArgList& args,
                ksa::cAbstractDeserializer& properties) const override;
    [[nodiscard]] kstd::cAsciiString description() const override;
};
