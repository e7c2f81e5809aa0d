// Test helpers of project jobs: a scripted step that finishes after a number of queue
// rounds (or inside restart), may fail in a round, and records what the runner asks of it.
#pragma once

#include "../../kov_core/exceptiontext.h"
#include "../../kov_core/manualmainqueue.h"
#include "../../lib_progunit/progunittesthelpers.h"
#include "kov_core/rmi/tdirectlocalslotcall.h"
#include "kov_core/std/cruntimeexception.h"
#include "mod_lcdocumentmgr/project/cabstractiestep.h"
#include "mod_lcdocumentmgr/project/cprjmultistep.h"

#include <string>
#include <vector>

namespace kovprj {

using kovtest::text;

/// The untranslated message of the kstd exception that call throws, "no exception" else.
template <class F> std::string errorText(F call) {
    try {
        call();
    } catch (const kstd::cAbstractException& e) {
        return kovtest::exceptionText(e);
    }
    return "no exception";
}

/// A step doing rounds pieces of work, one per queue round (0: done inside restart); with
/// failAt > 0 the round of that number throws "step failed".
class cScriptedStep : public krmi::cConnectable, public kdoc::cAbstractIEStep {
public:
    cScriptedStep(std::string name, std::vector<std::string>& log, unsigned int rounds,
                  unsigned int failAt = 0)
        : mName(std::move(name)), mLog(log), mRounds(rounds), mFailAt(failAt) {
        work().connectAction(krmi::slotCall(*this, &cScriptedStep::round));
    }

    void restart() override {
        mLog.push_back(mName + " restart");
        mDone = 0;
        setProgress(0);
        setMessage(kucs::cLIMessage() << "$KNTR$%s% running" << mName.c_str());
        if (mRounds == 0) {
            setProgress(100);
            sigFinished();
            return;
        }
        startWork();
    }
    void stop() override {
        mLog.push_back(mName + " stop");
        cAbstractIEStep::stop();
    }
    void setNewDocumentName(const kstd::cAsciiString& name) override {
        mLog.push_back(mName + " name " + name.c_str());
    }

private:
    piVoid round() {
        ++mDone;
        if (mDone == mFailAt)
            throw kstd::cRuntimeException(kucs::cLIMessage() << "$KNTR$step failed", nullptr, 0);
        setProgress(mDone * 100 / mRounds);
        if (mDone == mRounds) {
            stopWork();
            sigFinished();
        }
        return {};
    }

    std::string mName;
    std::vector<std::string>& mLog;
    unsigned int mRounds;
    unsigned int mFailAt;
    unsigned int mDone = 0;
};

/// A step without work that finishes when the test says so.
class cManualStep : public kdoc::cAbstractIEStep {
public:
    cManualStep(std::string name, std::vector<std::string>& log)
        : mName(std::move(name)), mLog(log) {}
    void restart() override {
        mLog.push_back(mName + " restart");
        setProgress(0);
    }
    void stop() override { mLog.push_back(mName + " stop"); }
    void finish() {
        setProgress(100);
        sigFinished();
    }

private:
    std::string mName;
    std::vector<std::string>& mLog;
};

/// Records the job's status reports, errors and finish.
class cJobListener : public krmi::cConnectable {
public:
    explicit cJobListener(kdoc::cPrjMultiStep& job) {
        job.sigStatus.connect(krmi::slotCall(*this, &cJobListener::status), 1);
        job.sigError.connect(krmi::slotCall(*this, &cJobListener::error), 1);
        job.sigFinished.connect(krmi::slotCall(*this, &cJobListener::finished), 1);
    }
    std::vector<std::int64_t> percents;
    std::vector<std::string> errors;
    int finishes = 0;

private:
    piVoid status(const kucs::cLIMessage&, std::int64_t percent) {
        percents.push_back(percent);
        return {};
    }
    piVoid error(kdoc::cPrjMultiStep&, const kstd::cAbstractException& e) {
        errors.push_back(kovtest::exceptionText(e));
        return {};
    }
    piVoid finished() {
        ++finishes;
        return {};
    }
};

} // namespace kovprj
