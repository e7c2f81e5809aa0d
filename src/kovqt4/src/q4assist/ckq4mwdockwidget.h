// cKQ4MWDockWidget: the dock widget in which the main window places a form widget. It keeps
// its title and its toggle action's text on the translated form title and closes when the
// form closes or goes.
#pragma once

#include "kov_core/rmi/cconnectable.h"
#include "kov_core/rmi/pivoid.h"
#include "kov_core/std/tsharedobject.h"

#include <QDockWidget>
#include <memory>

class cKQ4AppWidget;

namespace kmva {
class cDVFormBase;
}

/// A dock of the main window (its Qt parent), deleted only by the main window's flush. It
/// borrows its content: the form widget lives through the main window's record. Owns the
/// caption watch of the content. Main thread only.
class cKQ4MWDockWidget : public QDockWidget, public krmi::cConnectable {
public:
    class cCaptionWatch;

    /// Size policy Preferred both ways, minimum size (0, 0), no content.
    explicit cKQ4MWDockWidget(QWidget* parent);
    cKQ4MWDockWidget(const cKQ4MWDockWidget&) = delete;
    cKQ4MWDockWidget& operator=(const cKQ4MWDockWidget&) = delete;
    /// Deletes the caption watch.
    ~cKQ4MWDockWidget() override;

    /// Holds the handle's form widget (not the handle): follows its close and end, shows
    /// it, keeps the title on its translated form title and takes over its maximum size. A
    /// null handle changes nothing.
    void setAppWidget(const kstd::tSharedObject<cKQ4AppWidget>& widget);
    /// The held form widget; null once the form closed or went.
    [[nodiscard]] QWidget* content() const noexcept { return mpContent; }

    /// (0, 0): the dock can shrink to nothing.
    [[nodiscard]] QSize minimumSizeHint() const override;

protected:
    void closeEvent(QCloseEvent* event) override;

private:
    /// The form closed with code: see formGone.
    piVoid sltFormClosed(unsigned int code);
    /// The form goes: see formGone.
    piVoid sltFormDestroyed(const kmva::cDVFormBase& form);
    /// Drops the caption watch and the content, then closes (hides) the dock.
    void formGone();

    QWidget* mpContent = nullptr;
    std::unique_ptr<cCaptionWatch> mpCaptionWatch;
};

/// Sets the dock's title and its toggle action's text to the form's translated title, once
/// at construction and whenever the form's locale or title changes. Borrows both.
class cKQ4MWDockWidget::cCaptionWatch : public krmi::cConnectable {
public:
    cCaptionWatch(cKQ4AppWidget& form, QDockWidget& dock);
    cCaptionWatch(const cCaptionWatch&) = delete;
    cCaptionWatch& operator=(const cCaptionWatch&) = delete;
    ~cCaptionWatch() override;

private:
    piVoid sltUpdate();

    cKQ4AppWidget& mForm;
    QDockWidget& mDock;
};
