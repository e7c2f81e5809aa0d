// Rounds of the work "Resource Control": a 64 MiB parameter requested by a device and sent
// in 512 parts of 128 KiB through the document resource control to a device side that
// counts the bytes. BM_ControlRounds runs the work step per part (part, emit through the
// device object, progress log entry); BM_SenderParts sends the same parts with the sender
// alone to the same device side, so their difference is what the control adds per part;
// BM_ProgressLogEntry is one progress entry into the log's "debug" node alone. Compare the
// items per second (parts per second) of the three; BM_Memcpy (transfer_bench) is the copy
// of the same 64 MiB in the same run.
#include "kov_app/cabstractkovapp.h"
#include "kov_core/rmi/tdirectlocalslotcall.h"
#include "kov_core/sa/cserializebinary.h"
#include "kov_core/std/cstdexceptions.h"
#include "kov_sl/core/cinterpreter.h"
#include "kov_sl/types/cbitbytes.h"
#include "lib_progunit/ifprogunit/cprogunitproviderinterface.h"
#include "lib_progunit/libprogunit/cprogunit.h"
#include "mod_lcdocumentmgr/hostjobctrl/chostjobctrl.h"
#include "mod_lcdocumentmgr/hostjobctrl/cjobsupport.h"
#include "mod_lcdocumentmgr/hostjobctrl/cresourceparamsend.h"
#include "mva2/kov_mva/model/cdmdatamodel.h"
#include "mva2/kov_mva/view/cdvabstractdataviewmgr.h"
#include "mva2/kov_mva/view/cdvdataviewarglist.h"

#include <benchmark/benchmark.h>
#include <cstdint>
#include <memory>

namespace {

constexpr std::uint32_t kSize = 64u << 20;
/// Parts timed per transfer: all but the last few of the 513.
constexpr int kTimedParts = 500;

void setCounters(benchmark::State& state, int parts) {
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations()) * parts * 0x20000);
    state.SetItemsProcessed(static_cast<std::int64_t>(state.iterations()) * parts);
}

/// An application with a data-view manager and the log model "Logger" (node "debug") bound
/// to its argument "log", as the logger component publishes it, without consumers.
class cBenchApp : public cAbstractKovApp {
public:
    cBenchApp() : cAbstractKovApp(0, nullptr), mViewMgr(componentMgr()) {
        log.addNode(debug);
        mArgs.setParameter("log", log);
    }
    bool supportsDataViewManagement() const override { return true; }
    kmva::cDVAbstractDataViewMgr& dataViewMgr() override { return mViewMgr; }
    kmva::cDMDataModel& appDataModel() override {
        kstd::cSTDExceptions::throwUnsupportedOperation("appDataModel");
    }
    kmva::cDVDataViewArgList& globalKMVArgList() override { return mArgs; }
    const kmva::cDVDataViewArgList& globalKMVArgList() const override { return mArgs; }
    kucs::cLILocale& liLocale() override {
        kstd::cSTDExceptions::throwUnsupportedOperation("liLocale");
    }
    bool quitLater(bool) override { return false; }

    kmva::cDMDataModel log{"Logger"};
    kmva::tGenericNode<kucs::cLIMessage, kmva::cBasicModelProperties> debug{"debug"};

private:
    kmva::cDVAbstractDataViewMgr mViewMgr;
    kmva::cDVDataViewArgList mArgs;
};

/// The device side: counts the bytes of the parts it receives; everything else is idle.
class cCountingDevice : public cProgUnitProviderInterface {
public:
    void edHandleDeviceInfoRequest(kstd::cAsciiString&, kstd::cAsciiString&,
                                   kstd::cAsciiString&) override {}
    void edHandleReturnDeviceState(std::uint64_t&, kucs::cLIMessage&, std::uint32_t&) override {}
    std::int64_t edHandleIOCTL(std::uint64_t, cByteArray&) override { return 0; }
    void edHandleActionStart(const kstd::cAsciiString&, const kstd::cAsciiString&, std::uint64_t,
                             const kstd::cAsciiString&, const cByteArray&) override {}
    void edHandleActionCancel(const kstd::cAsciiString&, const kstd::cAsciiString&) override {}
    std::uint64_t edHandleGetActionState(const kstd::cAsciiString&) override { return 0; }
    void edHandleResourceRequest(const kstd::cAsciiString&, const kstd::cAsciiString&,
                                 const cByteArray&) override {}
    void edHandleResourceCheck(kstd::cAsciiString&, bool&, const kstd::cAsciiString&,
                               const cByteArray&) override {}
    void edHandleResourceChanged(const kstd::cAsciiString&, const kstd::cAsciiString&,
                                 const cByteArray&) override {}
    void edHandleResourceReceive(const kstd::cAsciiString&, const kstd::cAsciiString&,
                                 const cByteArray& part) override {
        received += part.length();
    }
    void edHandleResourceFetch(const kstd::cAsciiString&, const kstd::cAsciiString&,
                               cByteArray&) override {}
    void edHandleResourceIOCTL(const kstd::cAsciiString&, const kstd::cAsciiString&,
                               cByteArray&) override {}
    void edHandlePropertiesRequest(const kstd::cAsciiString&, cByteArray&) override {}
    void edHandlePropertiesStore(const kstd::cAsciiString&, const cByteArray&) override {}

    std::uint64_t received = 0;
};

/// A document with one parameter "param" holding 64 MiB of bytes, and a script.
class cBenchDocument : public cHostJobDocument {
public:
    cBenchDocument() {
        static const char* const text =
            "void rsTransmissionCompleted(string id, string type, int tid) { }";
        mText = kstd::cAsciiString(text);
        script.reset(kstd::tConstArrayRef<char>(mText, 0, mText.length()));
        script.execute(0);
        kstd::tArray<char> bytes(kSize);
        for (std::uint32_t i = 0; i < kSize; ++i)
            bytes.data()[i] = static_cast<char>(i * 7 + (i >> 12));
        param = kstd::tSharedObject<ksl::cAbstractObject>(
            new ksl::tBytesObject(script.typeMgr(), bytes));
    }
    kstd::cAsciiString uniqueId() const override { return "doc"; }
    const kstd::cAsciiString& key() const override { return mKey; }
    kstd::cAsciiString modelPath() const override { return "DocMgr.document0"; }
    kmva::cDMDataModel& dataModel() override { return mModel; }
    cJobResource resource(const kstd::cAsciiString&) override {
        return cJobResource{4, "ResourceParam", param.get()};
    }
    kucs::cString resourceFilePath(const kstd::cAsciiString&) override { return {}; }
    cAbstractVM& bufferOf(ksl::cAbstractObject&) override {
        kstd::cSTDExceptions::throwUnsupportedOperation("bufferOf");
    }
    ksl::cInterpreter* scriptInterpreter() override { return &script; }
    tResourceRequestSignal& resourceRequestSignal() override { return sigRequest; }

    ksl::cInterpreter script;
    kstd::tSharedObject<ksl::cAbstractObject> param;
    tResourceRequestSignal sigRequest;

private:
    kstd::cAsciiString mText;
    kstd::cAsciiString mKey{"document0"};
    kmva::cDMDataModel mModel{"document0"};
};

/// The application, the device object in its node and the document.
struct cBench {
    cBench() {
        doc.sigRequest.setInvocationBehavior(krmi::cAbstractSignal::IgnoreIfUnconnected);
        units.addNode(node);
        node.value()->connect(device);
    }
    cBenchApp app;
    cCountingDevice device;
    kmva::cDMDataModel units{"Units"};
    tProgUnitNode node{"current", kstd::tSharedObject<cProgUnit>(new cProgUnit)};
    cBenchDocument doc;
};

void BM_ControlRounds(benchmark::State& state) {
    cBench b;
    cHostJobCtrl job(b.node, b.app.componentMgr(), b.doc);
    cDocResourceCtrl& control = job.docResourceCtrl();
    for (auto _ : state) {
        state.PauseTiming();
        b.device.sigResourceRequest("doc", "param", cByteArray()); // serializes the 64 MiB
        state.ResumeTiming();
        for (int i = 0; i < kTimedParts; ++i)
            control.sltResourceControl();
        // The last parts, the completion and the release of the 64 MiB are not timed.
        state.PauseTiming();
        while (control.queued() != 0)
            control.sltResourceControl();
        b.doc.script.execute(0);
        state.ResumeTiming();
    }
    benchmark::DoNotOptimize(b.device.received);
    setCounters(state, kTimedParts);
}
BENCHMARK(BM_ControlRounds)->Unit(benchmark::kMillisecond);

/// Hands the sender's parts to the device object, as the control's part slot does.
struct cForward : krmi::cConnectable {
    cProgUnit* unit = nullptr;
    piVoid slt(const kstd::cAsciiString& d, const kstd::cAsciiString& n, const cByteArray& p) {
        unit->sigResourceSend(d, n, p);
        return {};
    }
};

void BM_SenderParts(benchmark::State& state) {
    cBench b;
    ksa::cSerializeBinary s;
    b.doc.param->serialize(s, 9, 0);
    kstd::tSharedObject<cByteArray> bytes(new cByteArray);
    s.swapData(*bytes);
    cForward forward;
    forward.unit = b.node.value().get();
    for (auto _ : state) {
        state.PauseTiming();
        auto sender = std::make_unique<cResourceParamSend>("param", 0, bytes, 0x20000);
        sender->sigResourceSend.connect(krmi::slotCall(forward, &cForward::slt), 1);
        state.ResumeTiming();
        for (int i = 0; i < kTimedParts; ++i)
            sender->sendPart("doc");
        state.PauseTiming();
        sender.reset();
        state.ResumeTiming();
    }
    benchmark::DoNotOptimize(b.device.received);
    setCounters(state, kTimedParts);
}
BENCHMARK(BM_SenderParts)->Unit(benchmark::kMillisecond);

void BM_ProgressLogEntry(benchmark::State& state) {
    cBench b;
    for (auto _ : state)
        logProgress(b.app.componentMgr(), 42, "param");
    state.SetItemsProcessed(static_cast<std::int64_t>(state.iterations()));
}
BENCHMARK(BM_ProgressLogEntry);

} // namespace
