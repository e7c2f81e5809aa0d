// Test helpers of the device object and the log node: an application with a data-view
// manager and a global argument list, a log model shaped like the logger's that records
// what is written into it, and the LogMessage record a device sends.
#pragma once

#include "kov_app/cabstractkovapp.h"
#include "kov_core/rmi/tdirectlocalslotcall.h"
#include "kov_core/sa/ccontext.h"
#include "kov_core/sa/cserializebinary.h"
#include "kov_core/std/cstdexceptions.h"
#include "kov_core/ucs/clilocale.h"
#include "lib_progunit/libprogunit/clogmsg.h"
#include "mva2/kov_mva/model/cbasicmodelproperties.h"
#include "mva2/kov_mva/model/cdmdatamodel.h"
#include "mva2/kov_mva/model/tgenericnode.h"
#include "mva2/kov_mva/view/cdvabstractdataviewmgr.h"
#include "mva2/kov_mva/view/cdvdataviewarglist.h"
#include "progunittesthelpers.h"

#include <cstdint>
#include <string>
#include <vector>

namespace kovtest {

/// The application: a data-view manager and a global argument list; it records every
/// exception reported on its exception signal (untranslated message texts of the chain).
class cProgUnitTestApp : public cAbstractKovApp {
public:
    cProgUnitTestApp() : cAbstractKovApp(0, nullptr), mViewMgr(componentMgr()) {
        sigException.connect(krmi::slotCall(*this, &cProgUnitTestApp::sltException), 1);
    }

    [[nodiscard]] bool supportsDataViewManagement() const override { return true; }
    [[nodiscard]] kmva::cDVAbstractDataViewMgr& dataViewMgr() override { return mViewMgr; }
    [[nodiscard]] kmva::cDMDataModel& appDataModel() override {
        kstd::cSTDExceptions::throwUnsupportedOperation("appDataModel");
    }
    [[nodiscard]] kmva::cDVDataViewArgList& globalKMVArgList() override { return mArgs; }
    [[nodiscard]] const kmva::cDVDataViewArgList& globalKMVArgList() const override {
        return mArgs;
    }
    [[nodiscard]] kucs::cLILocale& liLocale() override { return locale; }
    bool quitLater(bool) override { return false; }

    /// One entry per reported exception: the texts of its chain joined by " / ".
    std::vector<std::string> reported;
    /// The application's language: empty unless a test fills it.
    kucs::cLILocale locale{"cProgUnitTestApp"};

private:
    piVoid sltException(const kstd::cAbstractException& e) {
        reported.push_back(chainText(e));
        return {};
    }

    kmva::cDVAbstractDataViewMgr mViewMgr;
    kmva::cDVDataViewArgList mArgs;
};

/// A log model as the logger publishes it: the node "LogMsg" and one node per log kind
/// ("debug", "message", "error"). Records every value written into them, in order. Bound
/// to the application's argument "log" by bind().
class cTestLog : public krmi::cConnectable {
public:
    using tRecordNode = kmva::tGenericNode<cLogMsg, kmva::cBasicModelProperties>;
    using tMessageNode = kmva::tGenericNode<kucs::cLIMessage, kmva::cBasicModelProperties>;

    cTestLog() {
        model.addNode(logMsg);
        logMsg.sigValueChanged().connect(krmi::slotCall(*this, &cTestLog::sltRecord), 1);
        for (tMessageNode* node : {&debug, &message, &error}) {
            model.addNode(*node);
            node->sigValueChanged().connect(krmi::slotCall(*this, &cTestLog::sltMessage), 1);
        }
    }

    void bind(cAbstractKovApp& app) { app.globalKMVArgList().setParameter("log", model); }

    kmva::cDMDataModel model{"Logger"};
    tRecordNode logMsg{"LogMsg"};
    tMessageNode debug{"debug"};
    tMessageNode message{"message"};
    tMessageNode error{"error"};
    std::vector<cLogMsg> records;
    /// Untranslated texts of the messages written into the kind nodes.
    std::vector<std::string> messages;
    /// The messages themselves, in the same order.
    std::vector<kucs::cLIMessage> written;

private:
    piVoid sltRecord(const cLogMsg& record) {
        records.push_back(record);
        return {};
    }
    piVoid sltMessage(const kucs::cLIMessage& m) {
        kstd::cAsciiString out;
        m.untranslated(out);
        messages.push_back(text(out));
        written.push_back(m);
        return {};
    }
};

/// The LogMessage record of a device message: the six labels inside the context.
inline cByteArray logRecord(const char* source, const char* node, const char* key, const char* file,
                            std::uint32_t line, std::uint32_t color) {
    ksa::cSerializeBinary s;
    s.newLabel("LogMessage");
    ksa::cContext context(s.newContext(nullptr));
    kucs::cString(source) >> s.newLabel("LogSource");
    kucs::cString(node) >> s.newLabel("ModelNode");
    kucs::cLIMessage(kstd::cAsciiString(key)) >> s.newLabel("LIMessage");
    kucs::cString(file) >> s.newLabel("Filename");
    line >> s.newLabel("LineNumber");
    color >> s.newLabel("colorRGB");
    context.release();
    cByteArray bytes;
    s.swapData(bytes);
    return bytes;
}

} // namespace kovtest
