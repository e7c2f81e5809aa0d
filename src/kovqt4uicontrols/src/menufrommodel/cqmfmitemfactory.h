// cQMFMItemFactory: the factory of the view plug-in KPQtKMVModelMenu, the model menu (element
// key "ModelMenu"): menu entries made from the sub-models of a model group.
#pragma once

#include "kovqt4/src/q4assist/q4kmv/qkmvgeneric/ckq4kmvviewpluginfactory.h"

/// A menu element (structure kind 6, target kind 2) in the category "Menus"; it holds no
/// elements of its own.
class cQMFMItemFactory : public cKQ4KMVViewPlugInFactory {
public:
    explicit cQMFMItemFactory(ksa::cReferenceFrame& frame);
    ~cQMFMItemFactory() override;

    [[nodiscard]] unsigned int structureType() const override;
    [[nodiscard]] unsigned int targetType() const override;
    [[nodiscard]] bool acceptsChildElements() const override;
    [[nodiscard]] kstd::cAsciiString categoryName() const override;
    [[nodiscard]] kstd::cAsciiString displayName() const override;
    /// "ModelMenu".
    [[nodiscard]] kstd::cAsciiString elementTypeName() const override;
    /// A model menu property set.
    [[nodiscard]] kstd::tAutoPtr<kmva::cDVAbstractStdDMViewProperties>
    createDefaultProperties() const override;
    /// Reads the properties and puts the anchor, with the entries before it, at the end of
    /// the menu being filled. Outside a menu it fails the assertion "pParentMenu != 0"
    /// (kstd::cBugException).
    void create(cKQ4KMVAbstractMVIData& item, cKQ4KMVDataViewMgr& mgr,
                kmva::cDVDataViewArgList& args,
                ksa::cAbstractDeserializer& properties) const override;
    [[nodiscard]] kstd::cAsciiString description() const override;
};
