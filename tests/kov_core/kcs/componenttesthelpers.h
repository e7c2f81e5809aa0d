// Test doubles of the component-system tests: a configurable component that logs its hooks,
// a recorder of the module manager's signals, an application object, and a way to drive
// the module manager's management work by hand and count its runs.
#pragma once

#include "../manualmainqueue.h"
#include "../pi/worktesthelpers.h"
#include "kov_app/cabstractkovapp.h"
#include "kov_core/kce/ccoreextensionmgr.h"
#include "kov_core/kcs/cabstractcomponent.h"
#include "kov_core/kcs/cabstractinterface.h"
#include "kov_core/kcs/ccomponentlocation.h"
#include "kov_core/kcs/cmanagedcomponent.h"
#include "kov_core/kcs/cmodulemgr.h"
#include "kov_core/pi/csystem.h"
#include "kov_core/pi/cwork.h"
#include "kov_core/rmi/tdirectlocalslotcall.h"
#include "kov_core/std/cabstractexception.h"

#include <functional>
#include <stdexcept>
#include <string>
#include <vector>

namespace kovtest {

using tLog = std::vector<std::string>;

/// The name a test gave a component.
inline std::string nameOf(const kcs::cAbstractComponent& c) { return c.info().name().c_str(); }

/// A component whose hooks are set by the test and logged as "<hook>:<name>".
class cTestComponent : public kcs::cAbstractComponent {
public:
    cTestComponent(kcs::cModuleMgr& mgr, const char* name, tLog* log = nullptr)
        : kcs::cAbstractComponent(mgr), mpLog(log) {
        moduleInfo().setName(name);
    }
    ~cTestComponent() override { note("deleted"); }

    [[nodiscard]] unsigned int fixedModuleID() const override { return fixedID; }
    [[nodiscard]] bool isLocal() const override { return local; }
    [[nodiscard]] bool delayAnnouncement() const override {
        if (delays == 0)
            return false;
        --delays;
        return true;
    }
    void notifyComponentRegistered() override { note("notified"); }
    void notifyShortlyRemove() override { note("shortlyRemove"); }
    [[nodiscard]] bool applicationCloseAdvisable(cAbstractKovApp&) override {
        note("closeAdvisable");
        return closeAdvisable;
    }

    using kcs::cAbstractComponent::addInterface;
    using kcs::cAbstractComponent::componentLocation;
    using kcs::cAbstractComponent::modifyInterfaceDep;
    using kcs::cAbstractComponent::registerRemoteException;

    unsigned int fixedID = 0;
    bool local = true;
    mutable int delays = 0;
    bool closeAdvisable = true;

private:
    void note(const char* hook) const {
        if (mpLog)
            mpLog->push_back(std::string(hook) + ":" + nameOf(*this));
    }

    tLog* mpLog;
};

/// Logs the module manager's component signals as "<signal>:<name>"; runs onRegistered and
/// onRemoved (when set) inside sigComponentRegistered and sigComponentRemoved.
class cMgrRecorder : public krmi::cConnectable {
public:
    cMgrRecorder(kcs::cModuleMgr& mgr, tLog& log) : mLog(log) {
        mgr.sigComponentAdded.connect(krmi::slotCall(*this, &cMgrRecorder::sltAdded), 1);
        mgr.sigComponentRegistered.connect(krmi::slotCall(*this, &cMgrRecorder::sltRegistered), 1);
        mgr.sigComponentRemoved.connect(krmi::slotCall(*this, &cMgrRecorder::sltRemoved), 1);
        mgr.sigComponentDepsModified.connect(krmi::slotCall(*this, &cMgrRecorder::sltDeps), 1);
        mgr.sigInterfaceDepsRecalculated.connect(
            krmi::slotCall(*this, &cMgrRecorder::sltRecalculated), 1);
    }

    std::function<void(kcs::cAbstractComponent&)> onRegistered;
    std::function<void(kcs::cAbstractComponent&)> onRemoved;

private:
    piVoid sltAdded(kcs::cAbstractComponent& c) { return log("added", c); }
    piVoid sltRegistered(kcs::cAbstractComponent& c) {
        log("registered", c);
        if (onRegistered)
            onRegistered(c);
        return {};
    }
    piVoid sltRemoved(kcs::cAbstractComponent& c) {
        log("removed", c);
        if (onRemoved)
            onRemoved(c);
        return {};
    }
    piVoid sltDeps() {
        mLog.push_back("depsModified");
        return {};
    }
    piVoid sltRecalculated(const kcs::cComponentLocation& location) {
        mLog.push_back(std::string("recalculated:") + location.address().toString().c_str());
        return {};
    }
    piVoid log(const char* what, const kcs::cAbstractComponent& c) {
        mLog.push_back(std::string(what) + ":" + nameOf(c));
        return {};
    }

    tLog& mLog;
};

/// An application object without views, at 1:1 of its own module manager.
class cTestApp : public cAbstractKovApp {
public:
    cTestApp() : cAbstractKovApp(0, nullptr) {}
    [[nodiscard]] bool supportsDataViewManagement() const override { return false; }
    [[nodiscard]] kmva::cDVAbstractDataViewMgr& dataViewMgr() override {
        throw std::logic_error("none");
    }
    [[nodiscard]] kmva::cDMDataModel& appDataModel() override { throw std::logic_error("none"); }
    [[nodiscard]] kmva::cDVDataViewArgList& globalKMVArgList() override {
        throw std::logic_error("none");
    }
    [[nodiscard]] const kmva::cDVDataViewArgList& globalKMVArgList() const override {
        throw std::logic_error("none");
    }
    [[nodiscard]] kucs::cLILocale& liLocale() override { return kpi::system().locale; }
    bool quitLater(bool) override { return false; }
};

/// A module manager on the hand-driven main queue, with a counter of the runs of its
/// management work (counted after each run's own action).
class cManagedMgr {
public:
    cManagedMgr() : mgr(kpi::system().coreExtensionMgr) {
        managementWork().sigAction.connect(runs.slot(), 1);
    }

    /// The manager's "ComponentManagement" work.
    [[nodiscard]] static kpi::cWork& managementWork() {
        return *cManualMainQueue::find("ComponentManagement");
    }
    /// Processes the queue until the management work has run n more times.
    bool runManagement(unsigned int n = 1) {
        const unsigned int target = runs.calls + n;
        return processUntil(cManualMainQueue::queue(), [&] { return runs.calls >= target; });
    }
    /// Processes the queue until done() holds.
    static bool until(const std::function<bool()>& done) {
        return processUntil(cManualMainQueue::queue(), done);
    }

    cManualMainQueue queue;
    kcs::cModuleMgr mgr;
    cCounter runs;
};

/// An interface of a given side and name that logs connect and disconnect and refuses to
/// connect to one given peer.
class cLoggingInterface : public kcs::cAbstractInterface {
public:
    cLoggingInterface(kcs::cInterfaceDesc::InterfaceType side, const char* name,
                      tLog* log = nullptr, const char* tag = "")
        : kcs::cAbstractInterface(kcs::cInterfaceDesc(side, name, "author", 1, "")), mpLog(log),
          mTag(tag) {}

    void connect(kcs::cAbstractInterface& other) override {
        if (&other == refused)
            throw std::runtime_error("connect refused");
        peer = &other;
        if (mpLog)
            mpLog->push_back("connect:" + mTag);
    }
    void disconnect() override {
        peer = nullptr;
        if (mpLog)
            mpLog->push_back("disconnect");
    }

    kcs::cAbstractInterface* peer = nullptr;
    const kcs::cAbstractInterface* refused = nullptr;

private:
    tLog* mpLog;
    std::string mTag;
};

} // namespace kovtest
