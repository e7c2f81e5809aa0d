// The two sides of "DeviceTreeUI-Interface": descriptions, the contract's names and types,
// the wiring by name (also when the other side is incomplete), unconnected requests, and a
// row crossing a serialized call as the component bridge carries it.
#include "../kov_core/exceptiontext.h"
#include "dtuitestsides.h"
#include "kov_core/kcs/cinterfacedesc.h"
#include "kov_core/rmi/cabstractsignal.h"
#include "kov_core/rmi/cconnectable.h"
#include "kov_core/rmi/cpublicslot.h"
#include "kov_core/rmi/crmiexceptions.h"
#include "kov_core/rmi/tdirectslotcall.h"
#include "kov_core/sa/cdeserializebinary.h"
#include "kov_core/sa/cserializebinary.h"

#include <gtest/gtest.h>
#include <string>
#include <vector>

namespace {

using dtuitest::cTestSource;
using dtuitest::cTestView;
using tBytes = ksa::cSerializeBinary::tByteArray;

std::string text(const kstd::cAsciiString& s) { return std::string(s.c_str(), s.length()); }

TEST(cDTUIInterfaceTest, BothSidesDescribeTheSameContract) {
    const kcs::cInterfaceDesc view = cDTUIManagerInterface::desc();
    const kcs::cInterfaceDesc source = cDTUIProviderInterface::desc();
    EXPECT_EQ(view.type(), kcs::cInterfaceDesc::itManager);
    EXPECT_EQ(source.type(), kcs::cInterfaceDesc::itProvider);
    EXPECT_EQ(text(view.name()), "DeviceTreeUI-Interface");
    EXPECT_EQ(text(source.name()), "DeviceTreeUI-Interface");
    EXPECT_EQ(view.version(), 1u);
    EXPECT_EQ(source.version(), 1u);
    EXPECT_EQ(text(view.description()), "Provides the view for the device-tree.");
    EXPECT_EQ(text(source.description()), "Provides the source for the device-tree.");
    cTestView v;
    EXPECT_TRUE(v.matches(source));
    EXPECT_FALSE(v.matches(view));
}

TEST(cDTUIInterfaceTest, TheContractHasItsNamesAndTypes) {
    cTestSource source;
    const struct {
        const char* slot;
        const char* parameters;
        const char* result;
    } slots[] = {
        {"sltDTUiHandleDeviceSelectIdx", "piInt32", "piVoid"},
        {"sltDTUiHandleRescan", "", "piVoid"},
        {"sltDTUiRequestDevice", "piInt32,piUInt32,cDTUIDeviceDesc&,piInt32&,piBool&", "piBool"},
        {"sltDTUiGetLoadingState", "", "piBool"},
        {"sltDTUiIsProgUnitSuitably", "piInt32,const cAsciiString&", "piInt32"},
        {"sltDTUiCreateBitMask", "const cAsciiString&", "piUInt32"},
    };
    for (const auto& s : slots) {
        SCOPED_TRACE(s.slot);
        const krmi::cPublicSlot& slot = source.findPublicSlot(s.slot);
        EXPECT_EQ(text(slot.paramTypeNames()), s.parameters);
        EXPECT_EQ(text(slot.returnTypeName()), s.result);
    }
    cTestView view;
    const struct {
        const char* signal;
        const char* parameters;
    } signals[] = {
        {"sigDtUiSelectDeviceIdx", "piInt32"},
        {"sigDTUiRescan", ""},
        {"sigDTUiRequestDevice", "piInt32,piUInt32,cDTUIDeviceDesc&,piInt32&,piBool&"},
        {"sigDTUiGetLoadingState", ""},
        {"sigDTUiIsProgUnitSuitably", "piInt32,const cAsciiString&"},
        {"sigDTUiCreateBitMask", "const cAsciiString&"},
    };
    for (const auto& s : signals) {
        SCOPED_TRACE(s.signal);
        EXPECT_EQ(text(view.findSignal(s.signal).parametersTypeString()), s.parameters);
    }
    EXPECT_EQ(text(view.findPublicSlot("sltDTUiNewDevice").paramTypeNames()),
              "piUInt32,const cDTUIDeviceDesc&");
    EXPECT_EQ(text(source.findSignal("sigDTUiNewDevice").parametersTypeString()),
              "piUInt32,const cDTUIDeviceDesc&");
    EXPECT_EQ(text(source.findSignal("sigDTUiDeviceTreeChanged").parametersTypeString()), "");
}

TEST(cDTUIInterfaceTest, ConnectWiresEveryRequestAndBothNotices) {
    cTestView view;
    cTestSource source;
    source.answer.NewDevice(9);
    source.answer.AddText(std::string_view("Flash"));
    view.connect(source);

    view.sigDtUiSelectDeviceIdx(5);
    view.sigDTUiRescan();
    const dtuitest::cAnswer a = view.request(-1, 2, 7);
    EXPECT_TRUE(a.filled);
    EXPECT_EQ(a.row, source.answer);
    EXPECT_EQ(a.next, 4);
    EXPECT_TRUE(a.more);
    EXPECT_TRUE(view.sigDTUiGetLoadingState());
    EXPECT_EQ(view.sigDTUiIsProgUnitSuitably(3, kstd::cAsciiString("VORTA 3 V5P")), -1);
    EXPECT_EQ(view.sigDTUiCreateBitMask(kstd::cAsciiString("VORTA 3,V5P")), 0x30010u);
    EXPECT_EQ(source.calls,
              (std::vector<std::string>{"select 5", "rescan", "request -1 2 7", "state",
                                        "suits 3 VORTA 3 V5P", "mask VORTA 3,V5P"}));

    source.sigDTUiNewDevice(3, source.answer);
    source.sigDTUiDeviceTreeChanged();
    EXPECT_EQ(view.notices, (std::vector<std::string>{"new 3 9", "changed"}));
}

TEST(cDTUIInterfaceTest, RequestsWithoutASourceAreIgnored) {
    cTestView view;
    cTestSource source;
    view.sigDtUiSelectDeviceIdx(1);
    view.sigDTUiRescan();
    const dtuitest::cAnswer a = view.request(-1, 0);
    EXPECT_FALSE(a.filled);
    EXPECT_FALSE(view.sigDTUiGetLoadingState());
    EXPECT_EQ(view.sigDTUiIsProgUnitSuitably(0, kstd::cAsciiString("VORTA")), 0);
    EXPECT_EQ(view.sigDTUiCreateBitMask(kstd::cAsciiString("VORTA 3")), 0u);
    source.sigDTUiNewDevice(0, source.answer);
    source.sigDTUiDeviceTreeChanged();
    EXPECT_TRUE(source.calls.empty());
}

/// A source side with all six slots and only the tree-changed notice.
class cIncompleteSource : public kcs::cAbstractInterface {
public:
    cIncompleteSource() : kcs::cAbstractInterface(cDTUIProviderInterface::desc()) {
        using tSelf = cIncompleteSource;
        sigDTUiDeviceTreeChanged.exportSignal(*this, "sigDTUiDeviceTreeChanged",
                                              krmi::cAbstractSignal::itProvider, "");
        krmi::cDirectSlotCall1<tSelf, piVoid, int>(*this, &tSelf::select)
            .exportSlot("sltDTUiHandleDeviceSelectIdx", "");
        krmi::cDirectSlotCall0<tSelf, piVoid>(*this, &tSelf::rescan)
            .exportSlot("sltDTUiHandleRescan", "");
        krmi::cDirectSlotCall5<tSelf, bool, int, unsigned int, cDTUIDeviceDesc&, int&, bool&>(
            *this, &tSelf::request)
            .exportSlot("sltDTUiRequestDevice", "");
        krmi::cDirectSlotCall0<tSelf, bool>(*this, &tSelf::state)
            .exportSlot("sltDTUiGetLoadingState", "");
        krmi::cDirectSlotCall2<tSelf, int, int, const kstd::cAsciiString&>(*this, &tSelf::suits)
            .exportSlot("sltDTUiIsProgUnitSuitably", "");
        krmi::cDirectSlotCall1<tSelf, unsigned int, const kstd::cAsciiString&>(*this, &tSelf::mask)
            .exportSlot("sltDTUiCreateBitMask", "");
    }
    void connect(kcs::cAbstractInterface&) override {}
    void disconnect() override {}

    piVoid select(int) { return note("select"); }
    piVoid rescan() { return note("rescan"); }
    bool request(int, unsigned int, cDTUIDeviceDesc&, int&, bool&) { return note("request"), true; }
    bool state() { return note("state"), true; }
    int suits(int, const kstd::cAsciiString&) { return note("suits"), 1; }
    unsigned int mask(const kstd::cAsciiString&) { return note("mask"), 1u; }

    krmi::signal0<piVoid> sigDTUiDeviceTreeChanged;
    std::vector<std::string> calls;

private:
    piVoid note(const char* call) {
        calls.push_back(call);
        return {};
    }
};

TEST(cDTUIInterfaceTest, ConnectingToASourceWithoutTheNewDeviceNoticeFailsAfterTheOthers) {
    cTestView view;
    cIncompleteSource source;
    EXPECT_THROW(view.connect(source), krmi::cNoSuchSignalException);
    // What was connected before the missing notice stays connected.
    view.sigDtUiSelectDeviceIdx(1);
    view.sigDTUiRescan();
    (void)view.request(0, 0);
    EXPECT_TRUE(view.sigDTUiGetLoadingState());
    EXPECT_EQ(view.sigDTUiIsProgUnitSuitably(0, kstd::cAsciiString("x")), 1);
    EXPECT_EQ(view.sigDTUiCreateBitMask(kstd::cAsciiString("x")), 1u);
    EXPECT_EQ(source.calls,
              (std::vector<std::string>{"select", "rescan", "request", "state", "suits", "mask"}));
    source.sigDTUiDeviceTreeChanged();
    EXPECT_EQ(view.notices, (std::vector<std::string>{"changed"}));
}

/// Calls the source's published request slot as a remote peer does: the arguments
/// serialized, the reference arguments and the result read back.
tBytes remoteRequest(cTestSource& source, const cDTUIDeviceDesc& row) {
    ksa::cSerializeBinary in;
    in.store(-1);
    in.store(3u);
    row >> in;
    in.store(0);
    in.store(false);
    tBytes arguments;
    in.swapData(arguments);
    ksa::cDeserializeBinary d{ksa::cDeserializeBinary::tConstByteRef(arguments, 0)};
    ksa::cSerializeBinary out;
    source.findPublicSlot("sltDTUiRequestDevice").slot()->call(d, out);
    tBytes results;
    out.swapData(results);
    return results;
}

TEST(cDTUIInterfaceTest, ARowCrossesASerializedCallBothWays) {
    cTestSource source;
    source.answer.NewDevice(21);
    source.answer.AddText(std::string_view("Acme"));
    source.answer.AddText(std::string_view("X__1"));
    source.answer.setIconName(std::string_view("V5P"));
    source.answer.setLevelCount(2);
    source.answer.levelNext()[0] = 30;
    source.answer.levelNext()[1] = -1;
    source.answerNext = 22;
    cDTUIDeviceDesc asked;
    asked.setLevelCount(10);
    const tBytes results = remoteRequest(source, asked);
    ksa::cDeserializeBinary d{ksa::cDeserializeBinary::tConstByteRef(results, 0)};
    cDTUIDeviceDesc row;
    int next = 0;
    bool more = false;
    bool filled = false;
    row << d;
    d.load(next);
    d.load(more);
    d.load(filled);
    EXPECT_EQ(source.calls, (std::vector<std::string>{"request -1 3 10"}));
    EXPECT_EQ(row, source.answer);
    EXPECT_STREQ(row.getString(1), "X...1");
    EXPECT_EQ(next, 22);
    EXPECT_TRUE(more);
    EXPECT_TRUE(filled);
}

TEST(cDTUIInterfaceTest, ARowWithMoreThanTenLevelIndicesIsRefusedAtTheBoundary) {
    cTestSource source;
    // A row as a peer may send it: the level count field says 11.
    ksa::cSerializeBinary forged;
    forged.store(-1);
    forged.store(0u);
    forged.store(-1);
    forged.store(0u);
    forged.store(0xFFFFu);
    forged.store(kstd::cAsciiString());
    forged.store(0u);
    forged.store(11u);
    for (int i = 0; i < 11; ++i)
        forged.store(-1);
    forged.store(0);
    forged.store(false);
    tBytes arguments;
    forged.swapData(arguments);
    ksa::cDeserializeBinary d{ksa::cDeserializeBinary::tConstByteRef(arguments, 0)};
    ksa::cSerializeBinary out;
    try {
        source.findPublicSlot("sltDTUiRequestDevice").slot()->call(d, out);
        FAIL() << "no exception";
    } catch (const krmi::cCallParameterMissmatchException& e) {
        std::vector<std::string> chain;
        for (const kstd::cAbstractException* c = &e; c != nullptr; c = c->history())
            chain.push_back(kovtest::exceptionText(*c));
        EXPECT_EQ(chain.back(), "Device-tree row with 11 level indices, at most 10!");
    }
    EXPECT_TRUE(source.calls.empty());
}

} // namespace
