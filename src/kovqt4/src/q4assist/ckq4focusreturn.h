// cKQ4FocusReturn: gives the keyboard focus back to the widget that had it before a modal
// dialog or menu ran, so that the keys of the window it belongs to work at once.
#pragma once

#include <QPointer>
#include <QWidget>

/// Notes the focus widget when made; when it goes, activates that widget's window and gives
/// it the focus again, unless it has gone or its window is hidden. Main thread only.
class cKQ4FocusReturn {
public:
    cKQ4FocusReturn();
    cKQ4FocusReturn(const cKQ4FocusReturn&) = delete;
    cKQ4FocusReturn& operator=(const cKQ4FocusReturn&) = delete;
    ~cKQ4FocusReturn();

private:
    QPointer<QWidget> mpWidget;
};
