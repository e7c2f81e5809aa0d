// cQToolLEDViewFactory: the factory of the view plug-in KPQtKMVToolLamp, the model driven
// tool-bar LED (element key "ToolBarLED"); the element is the LED's.
#pragma once

#include "kovqt4/src/q4assist/q4kmv/qkmvgeneric/ckq4kmvviewpluginfactory.h"

/// A tool-bar item (structure kind 4, target kind 3) in the category "ToolBar".
class cQToolLEDViewFactory : public cKQ4KMVViewPlugInFactory {
public:
    explicit cQToolLEDViewFactory(ksa::cReferenceFrame& frame);
    ~cQToolLEDViewFactory() override;

    [[nodiscard]] unsigned int structureType() const override;
    [[nodiscard]] unsigned int targetType() const override;
    [[nodiscard]] bool acceptsChildElements() const override;
    [[nodiscard]] kstd::cAsciiString categoryName() const override;
    [[nodiscard]] kstd::cAsciiString displayName() const override;
    /// "ToolBarLED".
    [[nodiscard]] kstd::cAsciiString elementTypeName() const override;
    /// An LED view property set.
    [[nodiscard]] kstd::tAutoPtr<kmva::cDVAbstractStdDMViewProperties>
    createDefaultProperties() const override;
    /// Reads the LED properties, then builds the LED into the tool bar and adds it with
    /// QToolBar::addWidget.
    void create(cKQ4KMVAbstractMVIData& item, cKQ4KMVDataViewMgr& mgr,
                kmva::cDVDataViewArgList& args,
                ksa::cAbstractDeserializer& properties) const override;
    [[nodiscard]] kstd::cAsciiString description() const override;
};
