// cQ4KMVAbstractAppBinding: the interface through which the Qt data-view manager asks the
// application for the places that forms are deployed to (menu bars, menus, form widgets,
// tool-bar places).
#pragma once

#include "kov_core/rmi/pivoid.h"
#include "kov_core/rmi/tlocalsignal.h"
#include "kov_core/std/tsharedobject.h"

class QMenu;
class QMenuBar;
class QToolBar;
class cKQ4AppWidget;

namespace kcs {
class cAbstractComponent;
}
namespace kstd {
class cAsciiString;
}

// The binding's signal types, made once in the library.
namespace krmi {
extern template class tLocalSignalBase<piVoid, kcs::cAbstractComponent*, const kstd::cAsciiString&,
                                       kstd::tSharedObject<cKQ4AppWidget>&>;
extern template class tLocalSignal<piVoid, kcs::cAbstractComponent*, const kstd::cAsciiString&,
                                   kstd::tSharedObject<cKQ4AppWidget>&>;
extern template class tLocalSignalBase<piVoid, kcs::cAbstractComponent*, const kstd::cAsciiString&,
                                       kstd::tSharedObject<QMenu>&>;
extern template class tLocalSignal<piVoid, kcs::cAbstractComponent*, const kstd::cAsciiString&,
                                   kstd::tSharedObject<QMenu>&>;
} // namespace krmi

/// Implemented by the Qt application; no state of its own. In every operation the component
/// is the one that deploys the form, or null. Main thread only.
class cQ4KMVAbstractAppBinding {
public:
    /// Answered by the components that offer form widgets at a place.
    using tSigFindWidget =
        krmi::localSignal3<piVoid, kcs::cAbstractComponent*, const kstd::cAsciiString&,
                           kstd::tSharedObject<cKQ4AppWidget>&>;
    /// Answered by the components that offer menus at a place.
    using tSigFindMenu = krmi::localSignal3<piVoid, kcs::cAbstractComponent*,
                                            const kstd::cAsciiString&, kstd::tSharedObject<QMenu>&>;

    cQ4KMVAbstractAppBinding() = default;
    cQ4KMVAbstractAppBinding(const cQ4KMVAbstractAppBinding&) = default;
    cQ4KMVAbstractAppBinding& operator=(const cQ4KMVAbstractAppBinding&) = default;
    virtual ~cQ4KMVAbstractAppBinding();

    /// The menu bar offered at place, or an empty handle when no component provides one.
    virtual kstd::tSharedObject<QMenuBar> abFindMenu(kcs::cAbstractComponent* component,
                                                     const kstd::cAsciiString& place) = 0;
    /// The menu offered at place as parent of a sub-menu, or an empty handle.
    virtual kstd::tSharedObject<QMenu> abFindParentMenu(kcs::cAbstractComponent* component,
                                                        const kstd::cAsciiString& place) = 0;
    /// A form widget prepared at place to receive a dialog, or an empty handle.
    virtual kstd::tSharedObject<cKQ4AppWidget> abFindWidget(kcs::cAbstractComponent* component,
                                                            const kstd::cAsciiString& place) = 0;
    /// True when a component took toolBar into place.
    virtual bool abDeployToolBar(const kstd::cAsciiString& place, QToolBar* toolBar) = 0;
    /// The signal behind abFindWidget.
    virtual tSigFindWidget& abSigFindWidget() = 0;
    /// The signal behind abFindParentMenu.
    virtual tSigFindMenu& abSigFindMenu() = 0;
};
