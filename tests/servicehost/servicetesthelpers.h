// Helpers of the service component tests: a headless application whose view manager records
// the forms it runs, components added to its module manager, the main work queue driven by
// hand, and exception chains as text.
#pragma once

#include "../kov_app/headlesstestapp.h"
#include "../kov_core/exceptiontext.h"
#include "../kov_core/io/iotesthelpers.h"
#include "../kov_core/manualmainqueue.h"
#include "../support/recordingviewmgr.h"
#include "kov_core/kcs/cabstractcomponent.h"
#include "kov_core/kcs/ccomponentaddr.h"
#include "kov_core/kcs/cmodulemgr.h"
#include "kov_core/sa/creferenceframe.h"
#include "kov_core/std/cabstractexception.h"
#include "kov_core/std/tautoptr.h"

#include <sstream>
#include <string>
#include <vector>

namespace kovtest {

/// The application of the service tests: view management through a recording view manager.
/// Its components go before the view manager and the arguments they use.
class cServiceTestApp : public tHeadlessTestApp<cRecordingViewMgr> {
public:
    ~cServiceTestApp() override { componentMgr().removeAllComponentsNow(); }

    /// Adds a new C made with the module manager and an empty parameter frame, owned by the
    /// manager and deployed by deployer (the application by default), and announces it.
    template <class C> C& add(const kcs::cComponentAddr& deployer = kcs::cComponentAddr(1, 1)) {
        ksa::cReferenceFrame none;
        C* component = new C(componentMgr(), none);
        componentMgr().addComponent(kstd::tAutoPtr<kcs::cAbstractComponent>(component), deployer);
        settle();
        return *component;
    }
    /// Runs the main queue's due works a few rounds: announcements and interface matches.
    static void settle() {
        for (int i = 0; i < 4; ++i)
            cManualMainQueue::process();
    }

    cManualMainQueue queue;
};

/// The untranslated messages of e's chain, joined by " / ".
inline std::string chainText(const kstd::cAbstractException& e) {
    std::string text;
    for (const kstd::cAbstractException* p = &e; p != nullptr; p = p->history())
        text += (text.empty() ? "" : " / ") + exceptionText(*p);
    return text;
}

/// The node paths that the form file binds to the form parameter (the "Element" of every
/// "Model" whose "ModelParam" is parameter), read with xmllint; a failure of xmllint fails
/// the test.
inline std::vector<std::string> formElements(const std::string& file, const char* parameter) {
    const cProgramRun run =
        runProgram("xmllint --xpath \"//Model[ModelParam='" + std::string(parameter) +
                   "']/Element/text()\" '" + file + "'");
    EXPECT_EQ(run.exitCode, 0) << run.output;
    std::vector<std::string> names;
    std::istringstream lines(run.output);
    for (std::string name; lines >> name;)
        names.push_back(name);
    return names;
}

} // namespace kovtest
