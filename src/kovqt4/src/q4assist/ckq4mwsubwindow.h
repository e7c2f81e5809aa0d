// cKQ4MWSubWindow: the MDI sub-window in which the main window places a document's form
// widget. It reports the document's activation as the form's focus and tells the main
// window when the form closed or went, so that a later flush removes it.
#pragma once

#include "kov_core/rmi/cconnectable.h"
#include "kov_core/rmi/pivoid.h"
#include "kov_core/rmi/tlocalsignal.h"
#include "kov_core/std/tsharedobject.h"

#include <QMdiSubWindow>

class cKQ4AppWidget;

namespace kmva {
class cDVFormBase;
}

/// A sub-window of the main window's MDI area, deleted only by the main window's flush.
/// Shares the handle of its form widget until the form closes or goes. Main thread only.
class cKQ4MWSubWindow : public QMdiSubWindow, public krmi::cConnectable {
    Q_OBJECT

public:
    /// The form widget closed or went and the sub-window dropped its handle. Emitting it
    /// without a slot does nothing.
    krmi::localSignal0<piVoid> sigWidgetGone;

    /// Reports its activation changes to sltWindowStateChanged.
    explicit cKQ4MWSubWindow(QWidget* parent);
    cKQ4MWSubWindow(const cKQ4MWSubWindow&) = delete;
    cKQ4MWSubWindow& operator=(const cKQ4MWSubWindow&) = delete;
    /// Ignores its form's signals from the first statement on.
    ~cKQ4MWSubWindow() override;

    /// Shares the handle and holds its widget: follows the form's close and end, takes over
    /// the focus reports (the widget's own focus handling is switched off). A null handle
    /// only removes the current widget.
    void setAppWidget(const kstd::tSharedObject<cKQ4AppWidget>& widget);
    /// The form widget's handle; null once the form closed or went.
    [[nodiscard]] const kstd::tSharedObject<cKQ4AppWidget>& appWidget() const noexcept {
        return mWidget;
    }

protected:
    /// Growing past the right or bottom edge of the area (a form built into the window after
    /// the area placed it) moves the window back inside, as far as it fits; moves by the user
    /// are left alone.
    void resizeEvent(QResizeEvent* event) override;

private Q_SLOTS:
    /// Turning active (Qt::WindowActive set in newState, clear in oldState) emits the form's
    /// sigFocused.
    void sltWindowStateChanged(Qt::WindowStates oldState, Qt::WindowStates newState);

private:
    /// The form closed with code: see formGone.
    piVoid sltFormClosed(unsigned int code);
    /// The form goes: see formGone.
    piVoid sltFormDestroyed(const kmva::cDVFormBase& form);
    /// Unless destroying: drops the handle and emits sigWidgetGone, once per form held.
    void formGone();

    bool mDestroying = false;
    /// A form was set and has not closed or gone since.
    bool mHeld = false;
    kstd::tSharedObject<cKQ4AppWidget> mWidget;
};
