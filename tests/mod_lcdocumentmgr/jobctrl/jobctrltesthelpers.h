// Test helpers of the host job control: a document double over a real script interpreter,
// a recording device side behind a real device object in a device node, and lcJournal with
// a consumer that records every log entry, all on a hand-driven main queue.
#pragma once

#include "../../../src/mod_logger/ccomponent.h"
#include "../../kov_core/io/iotesthelpers.h"
#include "../../kov_core/manualmainqueue.h"
#include "../../lib_progunit/progunittestapp.h"
#include "kov_core/sa/creferenceframe.h"
#include "kov_core/std/cruntimeexception.h"
#include "kov_sl/core/cinterpreter.h"
#include "kov_sl/core/cscope.h"
#include "kov_sl/types/cbitint.h"
#include "kov_sl/types/cbitstring.h"
#include "lib_logger/cabstractloggermgr.h"
#include "lib_progunit/libprogunit/cprogunit.h"
#include "lib_vmm/core/cvmmphysical.h"
#include "mod_lcdocumentmgr/hostjobctrl/chostjobdocument.h"
#include "mva2/kov_mva/model/cdmdatamodel.h"
#include "mva2/kov_mva/model/crangemodelproperties.h"

#include <deque>
#include <fstream>
#include <gtest/gtest.h>
#include <map>
#include <memory>
#include <string>
#include <vector>

namespace kovjob {

using kovtest::bytes;
using kovtest::text;
using tHandle = kstd::tSharedObject<ksl::cAbstractObject>;

/// Records every entry of the log as "<kind>|<untranslated message>".
class cLogConsumer : public cAbstractLoggerMgr {
public:
    piVoid sltLogMessage(const kucs::cString&, const kucs::cString& kind,
                         const kucs::cLIMessage& message, const kucs::cString&, unsigned int,
                         unsigned int) override {
        entries.push_back(text(kind) + "|" + text(message));
        return {};
    }
    /// How many entries equal entry.
    [[nodiscard]] std::size_t count(const std::string& entry) const {
        std::size_t n = 0;
        for (const std::string& e : entries)
            n += e == entry ? 1 : 0;
        return n;
    }
    std::vector<std::string> entries;
};

/// The device side: records the parts it receives and the cancels, and answers fetch
/// requests with queued replies.
class cJobDevice : public kovtest::cRecordingDevice {
public:
    void edHandleResourceReceive(const kstd::cAsciiString& docId, const kstd::cAsciiString& name,
                                 const cByteArray& part) override {
        events->push_back("part " + text(name));
        parts.push_back(part);
        partDocIds.push_back(text(docId));
    }
    void edHandleResourceFetch(const kstd::cAsciiString&, const kstd::cAsciiString& name,
                               cByteArray& bytesInOut) override {
        events->push_back("fetch " + text(name));
        requests.push_back(bytesInOut);
        if (!replies.empty()) {
            bytesInOut = replies.front();
            replies.pop_front();
        }
    }
    void edHandleActionCancel(const kstd::cAsciiString& docId,
                              const kstd::cAsciiString& condition) override {
        cancels.push_back(text(docId) + " " + text(condition));
    }

    std::vector<std::string>* events = nullptr;
    std::vector<cByteArray> parts;
    std::vector<std::string> partDocIds;
    std::vector<cByteArray> requests;
    std::deque<cByteArray> replies;
    std::vector<std::string> cancels;
};

/// A document with a registry of resources, files in a folder, buffers by script object,
/// a script and the manager's request signal.
class cJobDocument : public cHostJobDocument {
public:
    cJobDocument(const char* key, ksl::cInterpreter* script) : mKey(key), mpScript(script) {
        sigRequest.setInvocationBehavior(krmi::cAbstractSignal::IgnoreIfUnconnected);
    }

    kstd::cAsciiString uniqueId() const override { return kstd::cAsciiString("id/") + mKey; }
    const kstd::cAsciiString& key() const override { return mKey; }
    kstd::cAsciiString modelPath() const override { return kstd::cAsciiString("DocMgr.") + mKey; }
    kmva::cDMDataModel& dataModel() override { return model; }
    cJobResource resource(const kstd::cAsciiString& name) override {
        const auto it = records.find(text(name));
        if (it == records.end()) {
            kucs::cLIMessage m;
            m << "$KTR$Resource \"%name%\" not found." << name;
            throw kstd::cRuntimeException(m, nullptr, 0);
        }
        return cJobResource{it->second.kind, it->second.typeName, it->second.object.get()};
    }
    kucs::cString resourceFilePath(const kstd::cAsciiString& name) override {
        return kucs::cString(files.at(text(name)).c_str());
    }
    cAbstractVM& bufferOf(ksl::cAbstractObject& object) override { return *buffers.at(&object); }
    ksl::cInterpreter* scriptInterpreter() override { return mpScript; }
    tResourceRequestSignal& resourceRequestSignal() override { return sigRequest; }

    struct cRecord {
        std::uint32_t kind;
        kstd::cAsciiString typeName;
        tHandle object;
    };
    std::map<std::string, cRecord> records;
    std::map<std::string, std::string> files;
    std::map<ksl::cAbstractObject*, cAbstractVM*> buffers;
    kmva::cDMDataModel model{"document"};
    tResourceRequestSignal sigRequest;

private:
    kstd::cAsciiString mKey;
    ksl::cInterpreter* mpScript;
};

/// Script functions that record their calls in the global "calls" (a host error with its
/// reason: "E:<why>;").
inline const char* const cJobScript =
    "string calls = \"\"; int lastId = -1;\n"
    "void rsInternalHostError(message why) { string w = why; calls = calls + \"E:\" + w + \";\"; "
    "}\n"
    "void rsTransmissionCompleted(string id, string type, int tid) {\n"
    "  calls = calls + \"C:\" + id + \",\" + type + \";\"; lastId = tid; }\n"
    "void rsChanged(string name, string doc) { calls = calls + \"R:\" + name + \",\" + doc + "
    "\";\"; }\n";

/// The application with lcJournal as its log, a script, a device node holding a device
/// object connected to a recording device side, and document "document0" (id
/// "id/document0").
class cJobCtrlTest : public ::testing::Test, public krmi::cConnectable {
protected:
    cJobCtrlTest() {
        app.globalKMVArgList().setParameter("log", journal.model());
        consumer.connect(journal.logger());
        mScriptText = kstd::cAsciiString(cJobScript);
        script.reset(kstd::tConstArrayRef<char>(mScriptText, 0, mScriptText.length()));
        script.execute(0);
        devices.addNode(unitNode);
        unit().setComponent(app);
        device.events = &events;
        unit().connect(device);
        script.sigStatementInjected.connect(krmi::slotCall(*this, &cJobCtrlTest::sltInjected), 1);
    }

    cProgUnit& unit() { return *unitNode.value(); }

    /// Runs n rounds of the main queue.
    void rounds(int n) {
        for (int i = 0; i < n; ++i)
            queue.process();
    }
    /// Runs the calls injected into the script; gives the text of "calls".
    std::string calls() {
        script.execute(0);
        return global("calls");
    }
    std::string global(const char* name) {
        const kstd::cAsciiString n(name);
        const tHandle object = script.globalScope().tryFindObject(
            kstd::tConstArrayRef<char>(n, 0, n.length()), ksl::cScope::SearchAll);
        return object ? text(object->toString()) : "(none)";
    }

    tHandle scriptString(const std::string& value) {
        return tHandle(new ksl::tStringObject(script.typeMgr(), kucs::cString(value.c_str())));
    }
    tHandle scriptInt(std::int64_t value) {
        return tHandle(new ksl::tIntObject(script.typeMgr(), value));
    }
    /// A file resource of name holding content, in the temporary folder.
    void addFile(cJobDocument& target, const std::string& name, const std::string& content,
                 std::uint32_t kind = 2) {
        const std::string path = dir.path(name + ".bin");
        std::ofstream(path, std::ios::binary) << content;
        target.files[name] = path;
        target.records[name] = {kind, kind == 1 ? "ResourceProviderModule" : "ResourceFile",
                                scriptString(name + ".bin")};
    }
    void addParam(cJobDocument& target, const std::string& name, std::int64_t value) {
        target.records[name] = {4, "ResourceParam", scriptInt(value)};
    }
    void addBuffer(cJobDocument& target, const std::string& name, cAbstractVM& vm) {
        tHandle object = scriptInt(0);
        target.buffers[object.get()] = &vm;
        target.records[name] = {3, "ResourceBuffer", object};
    }

    piVoid sltInjected(ksl::cStatementBase&) {
        events.push_back("inject");
        return {};
    }

    kovtest::cManualMainQueue queue;
    kovtest::cTempDir dir;
    kovtest::cProgUnitTestApp app;
    ksa::cReferenceFrame frame;
    kjournal::cComponent journal{app.componentMgr(), frame};
    cLogConsumer consumer;
    ksl::cInterpreter script;
    std::vector<std::string> events;
    cJobDevice device;
    kmva::cDMDataModel devices{"Units"};
    tProgUnitNode unitNode{"current", kstd::tSharedObject<cProgUnit>(new cProgUnit)};
    cJobDocument doc{"document0", &script};

private:
    kstd::cAsciiString mScriptText;
};

} // namespace kovjob
