// The error dialog component: one window at a time, sized to the screen under the cursor,
// run in a local event loop.
#include "kovqt4components/src/q4errormsg/ccomponent.h"

#include "kov_core/kcs/cmoduleinfo.h"
#include "kov_core/pi/clocaleventloop.h"
#include "kov_core/pi/csystem.h"
#include "kov_core/pi/cworkqueue.h"
#include "kov_core/rmi/tdirectlocalslotcall.h"
#include "kov_core/std/cabstractexception.h"
#include "kovqt4/src/q4assist/ckq4application.h"
#include "kovqt4/src/q4assist/ckq4focusreturn.h"
#include "kovqt4components/src/q4errormsg/cerrordialog.h"
#include "kovqt4components/src/q4errormsg/cextendeddialog.h"

#include <QCursor>
#include <QEventLoop>
#include <QGuiApplication>
#include <QPushButton>
#include <QScreen>

namespace kq4errorbox {

cComponent::cComponent(kcs::cModuleMgr& mgr, ksa::cReferenceFrame& frame)
    : cKQ4AbstractComponent(mgr, frame) {
    moduleInfo().setName("Kov Qt4 error dialog");
    moduleInfo().setAuthor("Kov");
    moduleInfo().setDescription("This component provides user friendly error dialogs.");
    app().sigException.connect(krmi::slotCall(*this, &cComponent::sltShow), 1);
}

cComponent::~cComponent() { delete mpWindow; }

void cComponent::languageChanged() {
    if (mpWindow)
        mpWindow->setTexts();
}

piVoid cComponent::sltShow(const kstd::cAbstractException& e) {
    mpDetails.reset();
    if (mpWindow) {
        // The window in front takes it as its newest page.
        mpWindow->addPage(e);
        return {};
    }
    // Made first, so that it acts after the window has gone: the keys of the window that had
    // the focus work again at once.
    const cKQ4FocusReturn focus;
    const std::unique_ptr<cErrorDialog> window = std::make_unique<cErrorDialog>(app(), *this);
    mpWindow = window.get();
    try {
        window->addPage(e);
        window->setWindowFlags(window->windowFlags() | Qt::WindowStaysOnTopHint);
        window->setWindowModality(Qt::ApplicationModal);
        QScreen* screen = QGuiApplication::screenAt(QCursor::pos());
        if (!screen)
            screen = QGuiApplication::primaryScreen();
        QSize size = window->sizeHint();
        if (screen) {
            const QRect area = screen->geometry();
            const QSize largest(area.width() * 90 / 100, area.height() * 80 / 100);
            const QSize clipped = size.boundedTo(largest);
            if (clipped != size) {
                window->setMinimumSize(clipped);
                size = clipped;
            }
            window->resize(size);
            window->move(area.center() - QPoint(size.width() / 2, size.height() / 2));
        }
        window->show();
        window->activateWindow();
        // Shown, the window would start at the first button: Return and Escape act on the
        // focused one as well.
        if (QPushButton* const first =
                window->retryButton() ? window->retryButton() : window->closeButton())
            first->setFocus();
        QEventLoop loop;
        // The loop's own end is 1; the application's exit ends every loop with its code.
        constexpr int cHidden = 1;
        QObject::connect(window.get(), &cErrorDialog::hidden, &loop,
                         [&loop] { loop.exit(cHidden); });
        // Works keep running while the window waits.
        const kpi::cLocalEventLoop local(nullptr);
        if (kpi::cAbstractProcessEvents* const events = kpi::system().workQueue.hasEvents())
            events->wakeUp();
        if (mShownHook)
            mShownHook(*this);
        while (window->isVisible()) {
            try {
                if (loop.exec() != cHidden)
                    break; // the application is leaving: so does the window
            } catch (const kstd::cAbstractException& escaped) {
                escaped.dump();
                window->addPage(escaped);
            }
        }
    } catch (...) {
        mpDetails.reset();
        mpWindow = nullptr;
        throw;
    }
    // The details window closes with its dialog (its Qt parent).
    mpDetails.reset();
    window->hide();
    mpWindow = nullptr;
    if (window->skip())
        app().skipInitializationStep();
    if (window->retry())
        app().retryInitializationStep();
    return {};
}

piVoid cComponent::sltDetails(const kstd::cAbstractException& e) {
    const bool placed = mpDetails != nullptr;
    if (!mpDetails)
        mpDetails = std::make_unique<cExtendedDialog>(mpWindow);
    mpDetails->showStack(e, &app().liLocale());
    if (!placed)
        mpDetails->placeBesideDialog();
    mpDetails->show();
    mpDetails->raise();
    return {};
}

} // namespace kq4errorbox
