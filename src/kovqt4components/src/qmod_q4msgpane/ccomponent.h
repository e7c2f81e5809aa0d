// kq4msgpane::cComponent: the message view component "q4MsgPane". It publishes the model
// "q4MsgPane" of the view's switches and limits, puts the message tree into the main
// window's place "MessageLogParent" once that exists, connects it to "Logger-Interface" and
// on request loops the debug output back into it.
#pragma once

#include "kov_core/rmi/pivoid.h"
#include "kov_core/std/tsharedobject.h"
#include "kovqt4/src/q4assist/ckq4abstractcomponent.h"
#include "kovqt4components/src/qmod_q4msgpane/ccolumnhandler.h"
#include "kovqt4components/src/qmod_q4msgpane/cmsgpanenodes.h"
#include "lib_logger/cabstractloggermgr.h"
#include "mva2/kov_mva/model/cdmdatamodel.h"

#include <QPointer>
#include <memory>

class cKQ4AppWidget;

namespace kcs {
class cInterfaceDep;
}
namespace kpi {
class cWork;
}

namespace kq4msgpane {

class cMessageViewWidget;
class cPIDBGMessageView;

/// Owns the model "q4MsgPane" (registered at the root) with its 21 nodes, the dependency on
/// "Logger-Interface" and the debug loop-back; shares the place widget with the main
/// window; the view belongs to the place widget (watched, it may go first). The limits keep
/// the message count at least 10, the indent level at least 5 and the message count at least
/// 5 above the indent level. Until the place exists, a work retries every 100 ms. Never
/// offered to other processes. Main work queue only.
class cComponent : public cKQ4AbstractComponent {
public:
    /// Reads no parameters. The view is made at once when the place is there; exceptions
    /// of making it pass to the caller.
    cComponent(kcs::cModuleMgr& mgr, ksa::cReferenceFrame& frame);
    cComponent(const cComponent&) = delete;
    cComponent& operator=(const cComponent&) = delete;
    /// The retry work, the loop-back, the dependency and the view (which reads the nodes),
    /// then nodes and model go.
    ~cComponent() override;

    [[nodiscard]] bool explicitLocal() const override { return true; }
    /// The place's title "$KTR$Log messages"; the view's header and rows in the new language.
    void languageChanged() override;

    [[nodiscard]] kmva::cDMDataModel& model() noexcept { return mModel; }
    [[nodiscard]] cMsgPaneNodes& nodes() noexcept { return mNodes; }
    /// The view, or null while the place is missing (or once the place is gone).
    [[nodiscard]] cMessageViewWidget* view() const noexcept;
    /// Whether the debug loop-back exists.
    [[nodiscard]] bool loopsBack() const noexcept { return mpLoopBack != nullptr; }

private:
    /// One attempt to find the place and make the view; plans the next one when missing.
    piVoid sltDelayedInitialization();
    /// Submits "clear", then assigns every default but the loop-back's.
    void restoreDefaults();
    piVoid sltClear();
    piVoid sltDefault();
    piVoid sltRefresh();
    piVoid sltColumn(cColumnHandler::eColumnType type);
    /// The handler of the show node of column type T.
    template <cColumnHandler::eColumnType T> piVoid sltColumnOf() { return sltColumn(T); }
    piVoid sltMaxMessages();
    piVoid sltMaxIndent();
    piVoid sltLoopBack();

    kmva::cDMDataModel mModel;
    cMsgPaneNodes mNodes;
    kstd::tSharedObject<cKQ4AppWidget> mPlace;
    QPointer<cMessageViewWidget> mpView;
    /// The view's interface part as it was added (the view may be gone when it is removed).
    cAbstractLoggerMgr* mpInterface = nullptr;
    std::unique_ptr<kcs::cInterfaceDep> mpDependency;
    std::unique_ptr<cPIDBGMessageView> mpLoopBack;
    kstd::tSharedObject<kpi::cWork> mRetry;
    /// Forgets the view's interface when the place destroys the view first.
    QMetaObject::Connection mViewGone;
};

} // namespace kq4msgpane
