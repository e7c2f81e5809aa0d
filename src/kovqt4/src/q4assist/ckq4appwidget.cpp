// The form widget: window title, modal run, close protocol, key and focus reports.
#include "kovqt4/src/q4assist/ckq4appwidget.h"

#include "kov_core/pi/cabstractout.h"
#include "kov_core/pi/cabstractprocessevents.h"
#include "kov_core/pi/cdebugstderr.h"
#include "kov_core/pi/clocaleventloop.h"
#include "kov_core/pi/csystem.h"
#include "kov_core/pi/cworkqueue.h"
#include "kov_core/rmi/tdirectlocalslotcall.h"
#include "kov_core/ucs/cstring.h"
#include "kovqt4/src/q4assist/ckq4exceptionhandler.h"
#include "kovqt4/src/q4assist/qstr.h"

#include <QCloseEvent>
#include <QCursor>
#include <QEventLoop>
#include <QFocusEvent>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QLayout>
#include <QMdiSubWindow>
#include <QScreen>
#include <cmath>
#include <vector>

namespace {

/// Writes one debug line: text followed by the window title.
void debugLine(const char* text, const QString& title) {
    kpi::system().debugOut.debugMessage(__FILE_NAME__, __LINE__)
        << text << title.toUtf8().constData() << "\n"
        << kpi::cAbstractOut::clearDebugMessage();
}

/// Raises a counter for its lifetime, also when an exception leaves the scope.
class cDepthGuard {
public:
    explicit cDepthGuard(int& depth) noexcept : mDepth(depth) { ++mDepth; }
    ~cDepthGuard() { --mDepth; }
    cDepthGuard(const cDepthGuard&) = delete;
    cDepthGuard& operator=(const cDepthGuard&) = delete;

private:
    int& mDepth;
};

} // namespace

cKQ4AppWidget::cKQ4AppWidget(QWidget* parent) : QWidget(parent, Qt::WindowFlags()) {
    liLocale().sigLocaleChanged.connect(krmi::slotCall(*this, &cKQ4AppWidget::sltLanguageChanged),
                                        1);
    setSizePolicy(QSizePolicy::MinimumExpanding, QSizePolicy::MinimumExpanding);
    setFocusPolicy(Qt::StrongFocus);
    sigReturnPressed.setInvocationBehavior(krmi::cAbstractSignal::IgnoreIfUnconnected);
    sigEscapePressed.setInvocationBehavior(krmi::cAbstractSignal::IgnoreIfUnconnected);
    sigTitleChanged.connect(krmi::slotCall(*this, &cKQ4AppWidget::sltCaptionChanged), 1);
}

cKQ4AppWidget::~cKQ4AppWidget() { supplyDestroyed(); }

void cKQ4AppWidget::showForm() {
    const bool wasVisible = isVisible();
    show();
    if (!parentWidget())
        raise();
    if (wasVisible)
        return;
    std::vector<QWidget*> chain;
    QWidget* subWindow = nullptr;
    for (QWidget* w = this; w; w = w->parentWidget()) {
        chain.push_back(w);
        if (qobject_cast<QMdiSubWindow*>(w)) {
            subWindow = w;
            break;
        }
    }
    if (!subWindow)
        return;
    // From the sub-window down to this widget, each one fits its content.
    for (auto it = chain.rbegin(); it != chain.rend(); ++it) {
        if (QLayout* const l = (*it)->layout())
            l->invalidate();
        (*it)->adjustSize();
    }
}

void cKQ4AppWidget::setStayOnTop(bool onTop) {
    const bool wasVisible = isVisible();
    const Qt::WindowFlags flags = windowFlags();
    // Changing the window flags hides the window.
    setWindowFlags(onTop ? flags | Qt::WindowStaysOnTopHint : flags & ~Qt::WindowStaysOnTopHint);
    if (wasVisible)
        showForm();
}

unsigned int cKQ4AppWidget::execute(krmi::localSignal0<piVoid>* started) {
    mReturnValue = 0;
    QScreen* screen = QGuiApplication::screenAt(QCursor::pos());
    if (!screen)
        screen = QGuiApplication::primaryScreen();
    setAttribute(Qt::WA_ShowModal);
    if (screen) {
        const QSize hint = sizeHint();
        const QPoint half(static_cast<int>(std::lround(hint.width() / 2.0)),
                          static_cast<int>(std::lround(hint.height() / 2.0)));
        move(screen->geometry().center() - half);
    }
    show();
    kpi::system().debugOut.debugMessage(__FILE_NAME__, __LINE__)
        << "Entering local event loop...\n"
        << kpi::cAbstractOut::clearDebugMessage();
    try {
        QEventLoop loop;
        // Works that change while the form waits wake the event integration and run in this
        // loop.
        const kpi::cLocalEventLoop local(nullptr);
        // Works planned by the running work before this loop began have woken nothing yet
        // (the queue's wait ended with the pass that runs it): the first pass of this loop
        // picks them up.
        if (kpi::cAbstractProcessEvents* const events = kpi::system().workQueue.hasEvents())
            events->wakeUp();
        if (started)
            (*started)();
        while (isVisible())
            loop.processEvents(QEventLoop::WaitForMoreEvents);
    } catch (...) {
        hide();
        throw;
    }
    kpi::system().debugOut.debugMessage(__FILE_NAME__, __LINE__)
        << "Local event loop left.\n"
        << kpi::cAbstractOut::clearDebugMessage();
    hide();
    return mReturnValue;
}

void cKQ4AppWidget::requestClose(unsigned int code) {
    sigCloseRequested(code);
    mClosed = true;
    mReturnValue = code;
    if (mCloseAllowed) {
        // Reported above: the close event asks, but does not report the close again.
        const cDepthGuard reported(mCloseReportedDepth);
        close();
    }
}

piVoid cKQ4AppWidget::sltDelegatedFormDeploy(ksa::cAbstractDeserializer& form,
                                             kstd::tSharedObject<kmva::cDVFormBase>& result,
                                             const kstd::cAsciiString& place,
                                             kucs::cLILocale& locale,
                                             kmva::cDVDataViewArgList& args,
                                             const kio::cSearchPaths* paths, bool show) {
    sigDeployForm(form, result, place, locale, args, paths, show);
    return {};
}

void cKQ4AppWidget::languageChanged() {}

void cKQ4AppWidget::setCaptionRecursive(const kucs::cLIMessage&) {}

cKQ4AppWidget::deprecated cKQ4AppWidget::setCaptionRecursive(const kstd::cAsciiString&) {
    return {};
}

void cKQ4AppWidget::keyPressEvent(QKeyEvent* event) {
    try {
        if (event->key() == Qt::Key_Escape) {
            // A window without a reject button of its own is rejected here.
            if (isWindow() && !sigEscapePressed.isConnected()) {
                requestClose(0);
                event->accept();
                return;
            }
            sigEscapePressed();
            if (mEscapeStays) {
                // The form's cancel trigger took it: the window around must not close.
                event->accept();
                return;
            }
        } else if (event->key() == Qt::Key_Return) {
            sigReturnPressed();
        }
    } catch (...) {
        cKQ4ExceptionHandler::handleCurrent("cKQ4AppWidget::keyPressEvent");
    }
    QWidget::keyPressEvent(event);
}

void cKQ4AppWidget::focusInEvent(QFocusEvent* event) {
    QWidget::focusInEvent(event);
    if (!mFocusHandling)
        return;
    try {
        debugLine("cKQ4AppWidget::focusInEvent! ", windowTitle());
        if (mFocusReported)
            return;
        mFocusReported = true;
        debugLine("  --> Will postulate focus in for ", windowTitle());
        sigFocused(*this);
    } catch (...) {
        cKQ4ExceptionHandler::handleCurrent("cKQ4AppWidget::focusInEvent");
    }
}

void cKQ4AppWidget::focusOutEvent(QFocusEvent* event) {
    QWidget::focusOutEvent(event);
    if (!mFocusHandling)
        return;
    mFocusReported = false;
    try {
        debugLine("cKQ4AppWidget::focusOutEvent! ", windowTitle());
    } catch (...) {
        cKQ4ExceptionHandler::handleCurrent("cKQ4AppWidget::focusOutEvent");
    }
}

void cKQ4AppWidget::closeEvent(QCloseEvent* event) {
    if (mCloseEventDepth != 0)
        return;
    const cDepthGuard depth(mCloseEventDepth);
    try {
        bool allow = true;
        sigCloseRequest(allow);
        if (!allow) {
            event->ignore();
            return;
        }
        if (mCloseReportedDepth == 0)
            sigCloseRequested(mReturnValue);
        event->accept();
    } catch (...) {
        // The window stays open, as when a slot refuses.
        event->ignore();
        cKQ4ExceptionHandler::handleCurrent("cKQ4AppWidget::closeEvent");
    }
}

piVoid cKQ4AppWidget::sltLanguageChanged() {
    setWindowTitle(qstr(liLocale().translate(title())));
    languageChanged();
    return {};
}

piVoid cKQ4AppWidget::sltCaptionChanged() {
    setCaptionRecursive(title());
    sltLanguageChanged();
    return {};
}
