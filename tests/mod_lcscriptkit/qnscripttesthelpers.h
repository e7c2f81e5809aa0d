// Helpers of the script host tests: a host component on the serial tests' headless
// application and a recorder of what a host reports. Include after defining
// KOV_QNSCRIPT_FULL.
#pragma once

#include "../kov_core/manualmainqueue.h"
#include "../mod_serialnumberprovider/serialtestapp.h"
#include "mod_lcscriptkit/qnscript/cqnscript.h"

#include "kov_core/rmi/cconnectable.h"
#include "kov_core/rmi/tdirectlocalslotcall.h"
#include "kov_core/std/cabstractexception.h"

#include <string>
#include <vector>

namespace qntest {

/// A component that hosts scripts.
class cHost : public kcs::cAbstractComponent {
public:
    explicit cHost(kcs::cModuleMgr& mgr) : kcs::cAbstractComponent(mgr) {
        moduleInfo().setName("ScriptHostTest");
    }
};

/// Records "msg <text>", "error <text>" and "finished" from a host.
class cRecorder : public krmi::cConnectable {
public:
    explicit cRecorder(cQNScript& host) {
        using R = cRecorder;
        host.sigMessage.connect(krmi::slotCall(*this, &R::sltMessage), 1);
        host.sigError.connect(krmi::slotCall(*this, &R::sltError), 1);
        host.sigFinished.connect(krmi::slotCall(*this, &R::sltFinished), 1);
    }
    /// Runs the queue until the script ends or reports an error.
    void run(unsigned int passes = 2000) {
        for (unsigned int i = 0; i < passes && !ended; ++i)
            kovtest::cManualMainQueue::process();
    }

    std::vector<std::string> events;
    std::vector<kucs::cLIMessage> messages;
    bool ended = false;

private:
    piVoid sltMessage(const kucs::cLIMessage& m) {
        kstd::cAsciiString text;
        m.untranslated(text);
        events.push_back(std::string("msg ") + text.c_str());
        messages.push_back(m);
        return {};
    }
    piVoid sltError(const kstd::cAbstractException* e) {
        kstd::cAsciiString text;
        if (e != nullptr && e->liMessage() != nullptr)
            e->liMessage()->untranslated(text);
        events.push_back(std::string("error ") + text.c_str());
        ended = true;
        return {};
    }
    piVoid sltFinished() {
        events.push_back("finished");
        ended = true;
        return {};
    }
};

} // namespace qntest
