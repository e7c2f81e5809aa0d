// Test support of the framework-core script binding: an application, a script host
// component that runs a ksl::cKSLScript with the binding on the main work queue (driven by
// hand), and the texts of script values and errors.
#pragma once

#include "../../kov_core/manualmainqueue.h"
#include "../../support/testpaths.h"
#include "kov_app/cabstractkovapp.h"
#include "kov_core/io/csearchpaths.h"
#include "kov_core/kcs/cabstractcomponent.h"
#include "kov_core/kcs/cmanagedcomponent.h"
#include "kov_core/kcs/cmodulemgr.h"
#include "kov_core/rmi/tdirectlocalslotcall.h"
#include "kov_core/std/cabstractexception.h"
#include "kov_core/std/cstdexceptions.h"
#include "kov_core/ucs/cstring.h"
#include "kov_sl/core/cinterpreter.h"
#include "kov_sl/core/ckslscript.h"
#include "kov_sl/objects/cabstractobject.h"
#include "kslkovcore/libkslkovcorebinding/ckslkovcorebinding.h"
#include "mva2/kov_mva/view/cdvabstractdataviewmgr.h"
#include "mva2/kov_mva/view/cdvdataviewarglist.h"

#include <chrono>
#include <gtest/gtest.h>
#include <string>
#include <vector>

namespace kslbtest {

/// The application object (component 1:1).
class cTestApp : public cAbstractKovApp {
public:
    cTestApp() : cAbstractKovApp(0, nullptr), mViewMgr(componentMgr()) {}
    [[nodiscard]] bool supportsDataViewManagement() const override { return false; }
    [[nodiscard]] kmva::cDVAbstractDataViewMgr& dataViewMgr() override { return mViewMgr; }
    [[nodiscard]] kmva::cDMDataModel& appDataModel() override {
        kstd::cSTDExceptions::throwUnsupportedOperation("appDataModel");
    }
    [[nodiscard]] kmva::cDVDataViewArgList& globalKMVArgList() override { return mArgs; }
    [[nodiscard]] const kmva::cDVDataViewArgList& globalKMVArgList() const override {
        return mArgs;
    }
    [[nodiscard]] kucs::cLILocale& liLocale() override {
        kstd::cSTDExceptions::throwUnsupportedOperation("liLocale");
    }
    bool quitLater(bool) override { return false; }

private:
    kmva::cDVAbstractDataViewMgr mViewMgr;
    kmva::cDVDataViewArgList mArgs;
};

/// The text of an exception chain: each element's message, joined by " / ".
inline std::string chainText(const kstd::cAbstractException& e) {
    kucs::cString text;
    e.createMessage(text, kucs::cString(" / "), 1, nullptr);
    const kstd::cAsciiString ascii = text.ascii('?');
    return std::string(ascii.c_str(), ascii.length());
}

/// A component that runs one script with the framework-core binding on the main queue.
class cScriptHost : public kcs::cAbstractComponent {
public:
    cScriptHost(kcs::cModuleMgr& mgr, const kio::cSearchPaths& paths)
        : kcs::cAbstractComponent(mgr) {
        moduleInfo().setName("KSLScriptHost");
        auto* made = new cKSLKovCoreBinding(*this, paths);
        binding = made;
        script.registerBinding(kstd::tAutoPtr<ksl::cAbstractBinding>(made));
        script.schedule(kpi::system().workQueue);
        script.sigError.connect(krmi::slotCall(*this, &cScriptHost::sltError), 1);
    }
    ~cScriptHost() override { script.stop(); }

    ksl::cKSLScript script;
    cKSLKovCoreBinding* binding;
    std::string error;

private:
    piVoid sltError(const kstd::cAbstractException* e) {
        error = chainText(*e);
        return {};
    }
};

/// An application with the script host (search path: the folder of "testcomp").
class cKovCoreBindingTest : public testing::Test {
protected:
    cKovCoreBindingTest() {
        paths.addPath(kucs::cString(KSLB_COMPONENT_DIR));
        host = new cScriptHost(mgr(), paths);
        mgr().addComponent(kstd::tAutoPtr<kcs::cAbstractComponent>(host), kcs::cComponentAddr());
    }
    ~cKovCoreBindingTest() override {
        host->script.stop();
        process();
    }

    kcs::cModuleMgr& mgr() { return app.componentMgr(); }

    /// Starts text and runs the queue until the script ends, pauses or fails; the error
    /// text, empty for none.
    std::string run(const std::string& text) {
        mText = kstd::cAsciiString(text.c_str());
        host->error.clear();
        host->script.reset(kstd::tConstArrayRef<char>(mText, 0, mText.length()));
        runUntil([this] { return host->script.hasPaused() || host->script.isFinished(); });
        return host->error;
    }
    /// Runs the queue until done() holds (at most two seconds).
    template <class F> void runUntil(F done) {
        const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(2);
        while (!done() && !host->script.isError() && std::chrono::steady_clock::now() < deadline)
            process();
    }
    /// A few rounds of the queue (component management included).
    static void process() {
        for (int i = 0; i < 3; ++i)
            kpi::system().workQueue.process();
    }
    /// The text of a global variable of the running script, "(none)" when there is none.
    std::string global(const char* name) {
        const kstd::cAsciiString key(name);
        const kstd::tSharedObject<ksl::cAbstractObject> object =
            host->script.interpreter().globalScope().tryFindObject(
                kstd::tConstArrayRef<char>(key, 0, key.length()), ksl::cScope::SearchAll);
        if (!object)
            return "(none)";
        const kstd::cAsciiString text = object->toString();
        return std::string(text.c_str(), text.length());
    }
    /// The global variable itself.
    kstd::tSharedObject<ksl::cAbstractObject> object(const char* name) {
        const kstd::cAsciiString key(name);
        return host->script.interpreter().globalScope().tryFindObject(
            kstd::tConstArrayRef<char>(key, 0, key.length()), ksl::cScope::SearchAll);
    }
    /// The number of managed components.
    unsigned int componentCount() {
        unsigned int n = 0;
        for (kcs::cManagedComponent* managed : mgr().components()) {
            (void)managed;
            ++n;
        }
        return n;
    }
    /// The managed components whose module context is context, in the manager's order.
    std::vector<kcs::cAbstractComponent*> byContext(const char* context) {
        std::vector<kcs::cAbstractComponent*> found;
        for (kcs::cManagedComponent* managed : mgr().components()) {
            if (managed->component().info().context() == kstd::cAsciiString(context))
                found.push_back(&managed->component());
        }
        return found;
    }

    kovtest::cManualMainQueue queue;
    cTestApp app;
    kio::cSearchPaths paths;
    cScriptHost* host;

private:
    kstd::cAsciiString mText;
};

} // namespace kslbtest
