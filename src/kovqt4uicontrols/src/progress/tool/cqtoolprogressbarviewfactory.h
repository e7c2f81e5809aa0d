// cQToolProgressBarViewFactory: the factory of the view plug-in KPQtKMVToolProgress, the model
// driven tool-bar progress bar (element key "ToolProgressBar"); the element is the progress bar's.
#pragma once

#include "kovqt4/src/q4assist/q4kmv/qkmvgeneric/ckq4kmvviewpluginfactory.h"

/// A tool-bar item (structure kind 4, target kind 3) in the category "ToolBar".
class cQToolProgressBarViewFactory : public cKQ4KMVViewPlugInFactory {
public:
    explicit cQToolProgressBarViewFactory(ksa::cReferenceFrame& frame);
    ~cQToolProgressBarViewFactory() override;

    [[nodiscard]] unsigned int structureType() const override;
    [[nodiscard]] unsigned int targetType() const override;
    [[nodiscard]] bool acceptsChildElements() const override;
    [[nodiscard]] kstd::cAsciiString categoryName() const override;
    [[nodiscard]] kstd::cAsciiString displayName() const override;
    /// "ToolProgressBar".
    [[nodiscard]] kstd::cAsciiString elementTypeName() const override;
    /// A progress bar view property set.
    [[nodiscard]] kstd::tAutoPtr<kmva::cDVAbstractStdDMViewProperties>
    createDefaultProperties() const override;
    /// Reads the progress bar properties, then builds the bar into the tool bar (growing
    /// horizontally with stretch 100) and adds it with
    /// QToolBar::addWidget.
    void create(cKQ4KMVAbstractMVIData& item, cKQ4KMVDataViewMgr& mgr,
                kmva::cDVDataViewArgList& args,
                ksa::cAbstractDeserializer& properties) const override;
    [[nodiscard]] kstd::cAsciiString description() const override;
};
