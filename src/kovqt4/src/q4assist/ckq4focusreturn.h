// cKQ4FocusReturn: gives the keyboard focus back to the widget that had it before a modal
// dialog or menu ran, so that the keys of the window it belongs to work at once.
#pragma once

#include <QPointer>
#include <QWidget>

/// Notes the focus widget when made (else the active window; between two dialogs, where
/// neither is set yet, the widget the last focus return gave the focus to); when it goes,
/// activates that widget's window and gives it the focus again. A widget that has gone or
/// whose window is hidden by then gives way to the last focus return's widget; nothing
/// happens when that one is gone or hidden too. Main thread only.
class cKQ4FocusReturn {
public:
    cKQ4FocusReturn();
    cKQ4FocusReturn(const cKQ4FocusReturn&) = delete;
    cKQ4FocusReturn& operator=(const cKQ4FocusReturn&) = delete;
    ~cKQ4FocusReturn();

private:
    QPointer<QWidget> mpWidget;
};
