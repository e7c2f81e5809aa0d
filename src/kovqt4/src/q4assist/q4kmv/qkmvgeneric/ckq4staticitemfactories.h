// cKQ4StaticItemFactories: the one registration call of the element factories that Q4Assist
// links in, made by every host and test that builds forms.
#pragma once

class cKQ4KMVDataViewMgr;

/// Static helper.
class cKQ4StaticItemFactories {
public:
    /// Registers, in this order, "VBox", "HBox", "Splitter", "TabBox", "ViewContainer",
    /// "ViewPage", "Spacer", "ToolBar", "MenuSeparator" and "MenuInsert" with mgr
    /// (addStaticPlugin). An element type registered already fails with "User interface
    /// extension <type> already loaded!"; the factories registered before stay.
    static void addTo(cKQ4KMVDataViewMgr& mgr);
};
