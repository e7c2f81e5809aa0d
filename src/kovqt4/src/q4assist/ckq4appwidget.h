// cKQ4AppWidget: the Qt widget of a form. It is at once a QWidget (a window or a child
// widget) and a framework form that can be shown, run modally, closed with a code, retitled
// and asked to deploy further forms.
#pragma once

#include "kov_core/rmi/cconnectable.h"
#include "kov_core/rmi/pivoid.h"
#include "kov_core/rmi/tlocalsignal.h"
#include "mva2/kov_mva/view/cdvformbase.h"

#include <QWidget>
#include <cstdint>

class QCloseEvent;
class QFocusEvent;
class QKeyEvent;

/// Keeps its window title translated with the form's locale (set again when the locale
/// changes), reports Return and Escape as signals, the first focus-in of a focus period as
/// the form's sigFocused, and passes deploy requests of forms inside it on as its own.
/// Owned by its creator or its Qt parent. The form's sigCloseRequested carries the close
/// code. Exceptions of slots connected to its signals never cross Qt's frames: those raised
/// inside a Qt event handler go to the application's exception handler
/// (cKQ4ExceptionHandler). Main thread only.
class cKQ4AppWidget : public QWidget, public kmva::cDVFormBase, public krmi::cConnectable {
public:
    /// The result of the deprecated caption operation.
    struct deprecated {};

    /// The Return key was pressed in the widget (not the keypad's Enter).
    krmi::localSignal0<piVoid> sigReturnPressed;
    /// The Escape key was pressed in the widget.
    krmi::localSignal0<piVoid> sigEscapePressed;

    /// Whether an Escape reported through sigEscapePressed stops here (true) or goes on to
    /// the window around an embedded form as well (false, the default), which a reject
    /// button leaves to close. A form's cancel trigger keeps it: the window around stays
    /// until the trigger's owner closes it.
    void setEscapeStays(bool stays) noexcept { mEscapeStays = stays; }

    /// A top-level window when parent is null. Size policy MinimumExpanding both ways,
    /// strong focus; close allowed, not closed, return value 2, focus handling on.
    explicit cKQ4AppWidget(QWidget* parent = nullptr);
    cKQ4AppWidget(const cKQ4AppWidget&) = delete;
    cKQ4AppWidget& operator=(const cKQ4AppWidget&) = delete;
    /// Emits the form's sigFormDestroyed with the widget still whole, then goes.
    ~cKQ4AppWidget() override;

    /// Whether requestClose closes the window.
    void setCloseAllowed(bool allowed) noexcept { mCloseAllowed = allowed; }
    /// Set by requestClose, never cleared.
    [[nodiscard]] bool closed() const noexcept { return mClosed; }
    /// The code execute returns: 2 at first, 0 once execute started, then each requestClose
    /// code.
    [[nodiscard]] std::uint32_t closeReturnValue() const noexcept { return mReturnValue; }
    /// Whether focus-in and focus-out are reported (forms in MDI sub-windows switch it off).
    void setFocusHandling(bool on) noexcept { mFocusHandling = on; }

    /// Shows the widget (raised when top-level). Shown the first time inside an MDI
    /// sub-window, it makes the sub-window fit it.
    void showForm() override;
    /// Adds or removes the stay-on-top window hint; a visible widget is shown again.
    void setStayOnTop(bool onTop) override;
    /// Shows the widget modally, centred on the screen under the mouse cursor, and runs a
    /// nested Qt event loop, counted as a local event loop of the main work queue, until the
    /// widget is hidden; emits started (when not null) once the loop is ready. The loop
    /// starts with a wake-up of the queue's events object, so that works planned before it
    /// (by the work that runs the form) run in it. Returns the close code: 0 unless
    /// requestClose gave another.
    unsigned int execute(krmi::localSignal0<piVoid>* started) override;
    /// Emits sigCloseRequested with code, marks the widget closed with code as return value
    /// and, when close is allowed, closes the window (whose close event does not emit
    /// sigCloseRequested again: once per close).
    void requestClose(unsigned int code) override;

    /// Emits the form's own sigDeployForm with the same arguments: the slot by which a form
    /// built inside this one has its deploy requests handled where this form's are.
    piVoid sltDelegatedFormDeploy(ksa::cAbstractDeserializer& form,
                                  kstd::tSharedObject<kmva::cDVFormBase>& result,
                                  const kstd::cAsciiString& place, kucs::cLILocale& locale,
                                  kmva::cDVDataViewArgList& args, const kio::cSearchPaths* paths,
                                  bool show);

    /// Called after the window title was translated anew; nothing here.
    virtual void languageChanged();
    /// Carries the form's title to an enclosing window; nothing here.
    virtual void setCaptionRecursive(const kucs::cLIMessage& title);

protected:
    /// Escape and Return emit their signal; the default handling follows, except for an
    /// Escape that stays here (setEscapeStays). Escape in a window whose sigEscapePressed has
    /// no slot (no reject button) rejects it: requestClose(0).
    void keyPressEvent(QKeyEvent* event) override;
    /// The first focus-in of a focus period emits sigFocused (while focus handling is on).
    void focusInEvent(QFocusEvent* event) override;
    /// Ends the focus period (while focus handling is on).
    void focusOutEvent(QFocusEvent* event) override;
    /// Asks the form's sigCloseRequest; when the close is allowed, emits sigCloseRequested with the return value (unless requestClose
    /// has emitted it) and accepts, else ignores the event. A close event that arrives while
    /// one is handled is left as it is (Qt closes).
    void closeEvent(QCloseEvent* event) override;

    /// The caption by an 8-bit text: does nothing.
    virtual deprecated setCaptionRecursive(const kstd::cAsciiString& title);

private:
    /// Sets the translated title as window title, then languageChanged().
    piVoid sltLanguageChanged();
    /// setCaptionRecursive(title()), then sltLanguageChanged().
    piVoid sltCaptionChanged();

    int mCloseEventDepth = 0;
    /// Non-zero while requestClose closes the window.
    int mCloseReportedDepth = 0;
    bool mCloseAllowed = true;
    bool mClosed = false;
    std::uint32_t mReturnValue = 2;
    bool mFocusReported = false;
    bool mFocusHandling = true;
    bool mEscapeStays = false;
};
