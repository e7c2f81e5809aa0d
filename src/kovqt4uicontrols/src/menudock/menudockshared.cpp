// The menu dock's trace lines and the removal of a dock menu's entries.
#include "kovqt4uicontrols/src/menudock/menudockshared.h"

#include "kov_core/kp/clocker.h"
#include "kov_core/pi/cabstractout.h"
#include "kov_core/pi/cdebugstderr.h"
#include "kov_core/pi/csystem.h"
#include "kov_core/std/casciistring.h"

#include <QAction>
#include <QMenu>
#include <QPointer>

namespace kovmenudock {

void traceLine(unsigned int line, const char* text, const kstd::cAsciiString& value,
               const char* tail) {
    kpi::cAbstractOut& out = kpi::system().debugOut;
    const kp::cLocker::cLock lock(&out.mutex());
    out.debugMessage("kovqt4uicontrols/menudock", line)
        << text << value.c_str() << tail << kpi::cAbstractOut::endl
        << kpi::cAbstractOut::clearDebugMessage();
}

void clearMenu(QMenu& menu) {
    const QList<QAction*> actions = menu.actions();
    QList<QPointer<QAction>> guarded;
    guarded.reserve(actions.size());
    for (QAction* const action : actions)
        guarded.append(action);
    for (const QPointer<QAction>& action : guarded) {
        if (!action)
            continue;
        menu.removeAction(action);
        if (action->parent() == &menu && action->associatedObjects().isEmpty())
            delete action.data();
    }
}

} // namespace kovmenudock
