// A Qt component library for the Qt application's tests, loaded as "DirectUI". Its creation
// parameters (a binary blob with labels, all optional) choose what it does:
// - "Place" (AsciiString): answers the application's widget signal for that place with a
//   top-level form widget of its own, which Escape closes (a dialog's cancel key);
// - "QuitOnClose" (bool): once that widget was closed, prints "KQ4TestComponent: place
//   closed" and, from a later work, "KQ4TestComponent: still running" and quits;
// - "Throw" (AsciiString "int", "charp" or "terminate"): once loading has ended, a Qt event
//   handler of it throws the int 5 or the C string "test failure", or lets an int leave a
//   function that may not throw (the run time then terminates); 50 ms later, if the
//   application still runs, a work prints "KQ4TestComponent: still running" and quits it.
//   "framework" throws the framework exception "KQ4TestComponent: component failure" instead,
//   and the application goes on;
// - "Delay" (UInt32, milliseconds): the component announces itself only that long after its
//   creation, so that the loader waits on it when it has settings (a slow start-up).
// languageChanged writes "KQ4TestComponent <context>: languageChanged" to the debug output.
#include "kov_core/kcs/cmoduleinfo.h"
#include "kov_core/kcs/moduleentries.h"
#include "kov_core/pi/cabstractout.h"
#include "kov_core/pi/cdebugstderr.h"
#include "kov_core/pi/csystem.h"
#include "kov_core/pi/schedule.h"
#include "kov_core/rmi/tdirectlocalslotcall.h"
#include "kov_core/sa/cdeserializebinary.h"
#include "kov_core/sa/creferenceframe.h"
#include "kov_core/std/bytearrayserialization.h"
#include "kov_core/std/casciistring.h"
#include "kov_core/std/cruntimeexception.h"
#include "kov_core/std/tarray.h"
#include "kov_core/std/tsharedobject.h"
#include "kov_core/ucs/climessage.h"
#include "kovqt4/src/q4assist/ckq4abstractcomponent.h"
#include "kovqt4/src/q4assist/ckq4application.h"
#include "kovqt4/src/q4assist/ckq4appwidget.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QEvent>
#include <QObject>
#include <cstdio>

namespace {

using tByteArray = kstd::tArray<char, kstd::tArrayByteLevelTraits<char>>;

/// Throws an int.
[[noreturn]] void throwInt() { throw 1; }

/// Lets an exception leave a function that may not throw: nothing catches it.
void throwThroughNoexcept() noexcept { throwInt(); }

/// Prints a line on standard output at once.
void say(const char* text) {
    std::printf("KQ4TestComponent: %s\n", text);
    std::fflush(stdout);
}

class cTestComponent;

/// Receives the component's Qt event, which throws.
class cEventTarget : public QObject {
public:
    explicit cEventTarget(cTestComponent& owner) : mOwner(owner) {}

protected:
    void customEvent(QEvent* event) override;

private:
    cTestComponent& mOwner;
};

class cTestComponent : public cKQ4AbstractComponent {
public:
    cTestComponent(kcs::cModuleMgr& mgr, ksa::cReferenceFrame& frame)
        : cKQ4AbstractComponent(mgr, frame), mEvents(*this) {
        moduleInfo().setName("KQ4TestComponent");
        const tByteArray& parameters = frame.nextAs<const tByteArray>();
        ksa::cDeserializeBinary d{ksa::cDeserializeBinary::tConstByteRef(parameters, 0)};
        if (d.tryFindLabel("Place"))
            d.load(mPlaceName);
        if (d.tryFindLabel("QuitOnClose"))
            d.load(mQuitOnClose);
        if (d.tryFindLabel("Throw"))
            d.load(mThrow);
        if (d.tryFindLabel("Delay"))
            d.load(mDelayMs);
        mCreated.start();
        if (!mPlaceName.empty()) {
            mPlace.reset(new cKQ4AppWidget);
            mPlace->sigEscapePressed.connect(krmi::slotCall(*this, &cTestComponent::sltEscape), 1);
            mPlace->sigCloseRequested.connect(krmi::slotCall(*this, &cTestComponent::sltClosed), 1);
            app().abSigFindWidget().connect(krmi::slotCall(*this, &cTestComponent::sltFind), 1);
        }
    }

    [[nodiscard]] bool delayAnnouncement() const override {
        return mDelayMs != 0 && !mCreated.hasExpired(mDelayMs);
    }

    void applySettings() override {
        if (!mThrow.empty())
            app().sigInitProgress.connect(krmi::slotCall(*this, &cTestComponent::sltProgress), 1);
    }

    void languageChanged() override {
        kpi::system().debugOut.debugMessage("kq4testcomponent", __LINE__)
            << "KQ4TestComponent " << info().context() << ": languageChanged\n"
            << kpi::cAbstractOut::clearDebugMessage();
    }

    /// The event: the exception asked for.
    void throwAsAsked() const {
        if (mThrow == "int")
            throw 5;
        if (mThrow == "charp")
            throw "test failure";
        if (mThrow == "terminate")
            throwThroughNoexcept();
        if (mThrow == "framework")
            throw kstd::cRuntimeException(
                kucs::cLIMessage() << "$KTR$KQ4TestComponent: component failure", nullptr, 0);
    }

    /// Prints and quits the application.
    piVoid sltQuit() {
        say("still running");
        app().quitLater(true);
        return {};
    }

private:
    piVoid sltProgress(const cKovAppLoader& loader) {
        if (loader.state() != cKovAppLoader::Finished || mThrown)
            return {};
        mThrown = true;
        QCoreApplication::postEvent(&mEvents, new QEvent(QEvent::User));
        if (mThrow == "framework")
            return {};
        kpi::schedule(krmi::slotCall(*this, &cTestComponent::sltQuit), 50, "KQ4TestComponent quit");
        return {};
    }
    piVoid sltFind(kcs::cAbstractComponent*, const kstd::cAsciiString& place,
                   kstd::tSharedObject<cKQ4AppWidget>& result) {
        if (place == mPlaceName)
            result = mPlace;
        return {};
    }
    piVoid sltEscape() {
        mPlace->close();
        return {};
    }
    piVoid sltClosed(unsigned int) {
        if (!mQuitOnClose)
            return {};
        say("place closed");
        kpi::schedule(krmi::slotCall(*this, &cTestComponent::sltQuit), 0, "KQ4TestComponent quit");
        return {};
    }

    cEventTarget mEvents;
    kstd::cAsciiString mPlaceName;
    bool mQuitOnClose = false;
    kstd::cAsciiString mThrow;
    bool mThrown = false;
    unsigned int mDelayMs = 0;
    QElapsedTimer mCreated;
    kstd::tSharedObject<cKQ4AppWidget> mPlace;
};

void cEventTarget::customEvent(QEvent*) { mOwner.throwAsAsked(); }

} // namespace

KOV_MODULE_COMPONENT(cTestComponent)
KOV_MODULE_VERSIONS(1, 0, 2, 0)
