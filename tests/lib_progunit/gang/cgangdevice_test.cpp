// Tests of the gang device: identity, fan-out in member order, the merges of action state,
// device state, control call and resource check, the deferred action-state announcement
// and the refused requests. Members are recording devices in a hand-made device list.
#include "cgangdevicetesthelpers.h"
#include "kov_core/sa/ccontext.h"
#include "kov_core/sa/cserializebinary.h"
#include "kov_core/std/cruntimeexception.h"

#include <gtest/gtest.h>

namespace {

using namespace kovtest;

/// The key of a listed device without custom string.
std::string key(const char* type, const char* serial) {
    return std::string(type) + "-" + serial + "-";
}

/// Lists n devices ("A", serials "1" to "n") and makes them the gang's members in order.
std::vector<cScriptedDevice*> listAndJoin(cGangTest& t, std::size_t n) {
    std::vector<cScriptedDevice*> sides;
    std::vector<std::string> keys;
    for (std::size_t i = 1; i <= n; ++i) {
        const std::string serial = std::to_string(i);
        sides.push_back(&t.devices.add("A", serial.c_str()));
        keys.push_back(key("A", serial.c_str()));
    }
    std::vector<const char*> keyTexts;
    for (const std::string& k : keys)
        keyTexts.push_back(k.c_str());
    t.gang.setMembers(keyTexts);
    return sides;
}

/// The calls of side whose text starts with prefix.
std::vector<std::string> callsOf(const cRecordingDevice& side, const std::string& prefix) {
    std::vector<std::string> out;
    for (const std::string& call : side.calls)
        if (call.rfind(prefix, 0) == 0)
            out.push_back(call);
    return out;
}

TEST(cGangDeviceTest, AnswersItsIdentityAsTypeGang) {
    cGangTest t;
    t.gang.gang.setIdentity("42", "Line-A");
    kstd::cAsciiString type, serial, custom;
    t.host.edGetDeviceInfo(type, serial, custom);
    EXPECT_EQ(text(type), "Gang");
    EXPECT_EQ(text(serial), "42");
    EXPECT_EQ(text(custom), "Line-A");
    EXPECT_EQ(text(cProgUnit::createInternKey(type, serial, custom)), "Gang-42-Line-A");
}

TEST(cGangDeviceTest, MergesActionStatesByPrecedence) {
    struct cCase {
        const char* name;
        std::vector<std::uint64_t> states;
        std::uint64_t merged;
    };
    const cCase cases[] = {
        {"1 wins over 3", {1, 3}, 1},
        {"3 wins over 2", {3, 2}, 3},
        {"2 wins over 0", {2, 0}, 2},
        {"0 alone", {0}, 0},
        {"5 alone is ignored", {5}, 3},
        {"no member", {}, 3},
        {"above 3 ignored beside 2", {7, 2}, 2},
        {"0 and 3, any order", {0, 3}, 3},
    };
    for (const cCase& c : cases) {
        SCOPED_TRACE(c.name);
        cGangTest t;
        const std::vector<cScriptedDevice*> sides = listAndJoin(t, c.states.size());
        for (unsigned int i = 0; i < sides.size(); ++i)
            sides[i]->actionState = c.states[i];
        EXPECT_EQ(t.host.edGetActionState("D"), c.merged);
        for (const cScriptedDevice* side : sides)
            EXPECT_EQ(callsOf(*side, "edHandleGetActionState"),
                      std::vector<std::string>{"edHandleGetActionState D"});
    }
}

TEST(cGangDeviceTest, SkipsUnboundMembersInEveryMerge) {
    cGangTest t;
    cScriptedDevice& a = t.devices.add("A", "1");
    a.actionState = 2;
    a.flags = 1;
    a.progress = 0;
    t.gang.setMembers({"A-1-", "missing-9-"});
    EXPECT_EQ(t.host.edGetActionState("D"), 2U);
    std::uint64_t flags = 0;
    kucs::cLIMessage msg;
    std::uint32_t progress = 7;
    t.host.edRequestProgUnitState(flags, msg, progress);
    EXPECT_EQ(flags, 1U);
    EXPECT_EQ(progress, 100U);
}

TEST(cGangDeviceTest, MergesDeviceStatesInMemberOrder) {
    struct cMember {
        std::uint64_t flags;
        std::uint32_t progress;
    };
    struct cCase {
        const char* name;
        std::vector<cMember> members;
        std::uint64_t flags;
        std::uint32_t progress;
    };
    const cCase cases[] = {
        {"1 and 1", {{1, 0}, {1, 30}}, 1, 100},
        {"1 (40) and 2 (20): state 1 counts 100", {{1, 40}, {2, 20}}, 2, 60},
        {"2 then 6: 6 cancels the 2 before it", {{2, 0}, {6, 0}}, 5, 0},
        {"6 then 2: the later 2 counts", {{6, 0}, {2, 0}}, 2, 0},
        {"2 then 5", {{2, 0}, {5, 0}}, 4, 0},
        {"2 then 4", {{2, 0}, {4, 0}}, 2, 0},
        {"4 then 3", {{4, 0}, {3, 0}}, 4, 0},
        {"3 and 0", {{3, 0}, {0, 0}}, 3, 0},
        {"0 alone", {{0, 0}}, 5, 0},
        {"7 alone", {{7, 0}}, 5, 0},
        {"0x109 counts as state 1", {{0x109, 5}}, 1, 100},
        {"mean drops the remainder", {{0, 33}, {0, 33}, {0, 34}}, 5, 33},
        {"no member", {}, 1, 0},
    };
    for (const cCase& c : cases) {
        SCOPED_TRACE(c.name);
        cGangTest t;
        const std::vector<cScriptedDevice*> sides = listAndJoin(t, c.members.size());
        for (unsigned int i = 0; i < sides.size(); ++i) {
            sides[i]->flags = c.members[i].flags;
            sides[i]->progress = c.members[i].progress;
        }
        std::uint64_t flags = 0xFFFF;
        kucs::cLIMessage msg(kstd::cAsciiString("caller"));
        std::uint32_t progress = 99;
        t.host.edRequestProgUnitState(flags, msg, progress);
        EXPECT_EQ(flags, c.flags);
        EXPECT_EQ(progress, c.progress);
        // The members' messages are dropped.
        EXPECT_EQ(text(msg.key()), "caller");
    }
}

TEST(cGangDeviceTest, StartsTheActionOnEveryMemberInMemberOrder) {
    cGangTest t;
    cScriptedDevice& a = t.devices.add("A", "1");
    cScriptedDevice& b = t.devices.add("B", "2");
    std::vector<std::string> order;
    a.onActionStart = [&](const kstd::cAsciiString&) { order.push_back("A"); };
    b.onActionStart = [&](const kstd::cAsciiString&) { order.push_back("B"); };
    t.gang.setMembers({"B-2-", "A-1-"});
    t.host.edActionStart("D", "prov", 7, "program", bytes("p"));
    EXPECT_EQ(order, (std::vector<std::string>{"B", "A"}));
    for (const cScriptedDevice* side : {&a, &b})
        EXPECT_EQ(callsOf(*side, "edHandleActionStart"),
                  std::vector<std::string>{"edHandleActionStart D prov 7 program p"});
    // Nothing was reported, so nothing is announced.
    t.queue.process();
    EXPECT_TRUE(t.host.calls.empty());
}

TEST(cGangDeviceTest, AnnouncesAStateReportedDuringTheStartOnceAfterAllMembersStarted) {
    cGangTest t;
    const std::vector<cScriptedDevice*> sides = listAndJoin(t, 2);
    sides[0]->actionState = 1;
    sides[1]->actionState = 1;
    sides[0]->onActionStart = [&](const kstd::cAsciiString& doc) {
        sides[0]->sigSendActionState(doc, 1);
    };
    t.host.edActionStart("D", "prov", 0, "program", cByteArray());
    EXPECT_EQ(callsOf(*sides[1], "edHandleActionStart").size(), 1U);
    EXPECT_TRUE(t.host.calls.empty()) << "announced by the state work, not inside the start";
    EXPECT_EQ(t.queue.count("SupplyGangStateChangeLater"), 1U);
    t.queue.process();
    EXPECT_EQ(t.host.calls, std::vector<std::string>{"edHandleReceiveActionState D 1"});
    t.queue.process();
    EXPECT_EQ(t.host.calls.size(), 1U);
}

TEST(cGangDeviceTest, AnnouncesEveryDocumentReportedInOnePass) {
    // The state work announces each pending document, not only the last one reported.
    cGangTest t;
    const std::vector<cScriptedDevice*> sides = listAndJoin(t, 2);
    sides[0]->actionState = 2;
    sides[1]->actionState = 2;
    sides[0]->sigSendActionState("A", 2);
    sides[1]->sigSendActionState("B", 2);
    sides[1]->sigSendActionState("A", 2);
    EXPECT_TRUE(t.host.calls.empty());
    t.queue.process();
    EXPECT_EQ(t.host.calls, (std::vector<std::string>{"edHandleReceiveActionState A 2",
                                                      "edHandleReceiveActionState B 2"}));
    // Each member was asked once per document.
    EXPECT_EQ(callsOf(*sides[0], "edHandleGetActionState"),
              (std::vector<std::string>{"edHandleGetActionState A", "edHandleGetActionState B"}));
}

TEST(cGangDeviceTest, KeepsADocumentReportedDuringAStartOfAnother) {
    cGangTest t;
    const std::vector<cScriptedDevice*> sides = listAndJoin(t, 1);
    sides[0]->actionState = 1;
    sides[0]->onActionStart = [&](const kstd::cAsciiString&) {
        sides[0]->sigSendActionState("Other", 2);
    };
    t.host.edActionStart("D", "prov", 0, "program", cByteArray());
    t.queue.process();
    EXPECT_EQ(t.host.calls, (std::vector<std::string>{"edHandleReceiveActionState Other 1",
                                                      "edHandleReceiveActionState D 1"}));
}

TEST(cGangDeviceTest, AMemberErrorStopsTheStartAndLeavesNoStartCounted) {
    cGangTest t;
    const std::vector<cScriptedDevice*> sides = listAndJoin(t, 2);
    sides[0]->onActionStart = [](const kstd::cAsciiString&) {
        kucs::cLIMessage m;
        m << "broken";
        throw kstd::cRuntimeException(m, nullptr, 0);
    };
    EXPECT_THROW(t.host.edActionStart("D", "prov", 0, "program", cByteArray()),
                 kstd::cRuntimeException);
    EXPECT_TRUE(callsOf(*sides[1], "edHandleActionStart").empty());
    // Not inside a start any more: a report is announced by the state work.
    sides[1]->actionState = 2;
    sides[0]->actionState = 2;
    sides[1]->sigSendActionState("D", 2);
    t.queue.process();
    EXPECT_EQ(t.host.calls, std::vector<std::string>{"edHandleReceiveActionState D 2"});
}

// A member that fails (its connection lost) neither keeps the members after it from ending
// the action nor stops the state merge: a cancel passes the failure on, named, after every
// member was asked; a state it cannot tell counts as failed.
TEST(cGangDeviceTest, AMemberThatFailsNeitherStopsTheCancelNorTheStateMerge) {
    cGangTest t;
    const std::vector<cScriptedDevice*> sides = listAndJoin(t, 3);
    sides[0]->failsOn = "cancel";
    try {
        t.host.edActionCancel("D", "ActionStop");
        ADD_FAILURE() << "no failure";
    } catch (const kstd::cRuntimeException& e) {
        EXPECT_EQ(text(e.toMessage()), "Gang member A: broken");
    }
    for (const cScriptedDevice* side : sides)
        EXPECT_EQ(callsOf(*side, "edHandleActionCancel"),
                  std::vector<std::string>{"edHandleActionCancel D ActionStop"});
    // A member the user disconnected fails by its disconnect, not by the inner reason.
    t.devices.devices[0]->unit->markDisconnected();
    try {
        t.host.edActionCancel("D", "ActionStop");
        ADD_FAILURE() << "no failure";
    } catch (const kstd::cRuntimeException& e) {
        EXPECT_EQ(chainText(e), "Gang member A was disconnected.");
    }

    for (cScriptedDevice* side : sides)
        side->actionState = 2;
    sides[1]->failsOn = "state";
    EXPECT_EQ(t.host.edGetActionState("D"), 3U);
    EXPECT_EQ(callsOf(*sides[2], "edHandleGetActionState").size(), 1u);
}

// A member lost or disconnected (still listed, or gone from the list since) fails the start
// before any member starts, named as Known devices shows it.
TEST(cGangDeviceTest, ALostOrGoneMemberFailsTheStartByItsName) {
    struct cCase {
        const char* name;
        std::function<void(cTestDeviceList&)> lose;
        std::string failure;
    };
    const std::string lost = "Gang member Bench (Demo) was lost!";
    const std::string disconnected = "Gang member Bench (Demo) was disconnected.";
    const cCase cases[] = {
        {"lost", [](cTestDeviceList& d) { d.devices[1]->unit->markLost(); }, lost},
        {"gone from the list", [](cTestDeviceList& d) { d.remove(1); }, lost},
        {"disconnected", [](cTestDeviceList& d) { d.devices[1]->unit->markDisconnected(); },
         disconnected},
        {"disconnected, then gone from the list",
         [](cTestDeviceList& d) {
             d.devices[1]->unit->markDisconnected();
             d.remove(1);
         },
         disconnected},
    };
    for (const cCase& c : cases) {
        SCOPED_TRACE(c.name);
        cGangTest t;
        cScriptedDevice& first = t.devices.add("Demo", "1", "Lab");
        (void)t.devices.add("Demo", "2", "Bench");
        t.gang.setMembers({"Demo-1-Lab", "Demo-2-Bench"});
        c.lose(t.devices);
        try {
            t.host.edActionStart("D", "prov", 0, "program", cByteArray());
            ADD_FAILURE() << "no failure";
        } catch (const kstd::cRuntimeException& e) {
            EXPECT_EQ(chainText(e), c.failure);
        }
        EXPECT_TRUE(callsOf(first, "edHandleActionStart").empty());
    }
}

TEST(cGangDeviceTest, AsksEveryMemberInTheResourceCheck) {
    struct cCase {
        const char* name;
        std::vector<bool> answers;
        bool merged;
    };
    const cCase cases[] = {
        {"all true", {true, true, true}, true},
        {"second false, third still asked", {true, false, true}, false},
        {"first false", {false, true}, false},
        {"no member", {}, true},
    };
    for (const cCase& c : cases) {
        SCOPED_TRACE(c.name);
        cGangTest t;
        const std::vector<cScriptedDevice*> sides = listAndJoin(t, c.answers.size());
        for (unsigned int i = 0; i < sides.size(); ++i)
            sides[i]->checkAnswer = c.answers[i];
        kstd::cAsciiString doc("D");
        bool answer = !c.merged;
        t.host.sigResourceCheck(doc, answer, "res", bytes("x"));
        EXPECT_EQ(answer, c.merged);
        for (const cScriptedDevice* side : sides)
            EXPECT_EQ(side->calls, std::vector<std::string>{"edHandleResourceCheck D res x"});
    }
}

TEST(cGangDeviceTest, PassesTheControlArrayFromMemberToMember) {
    cGangTest t;
    const std::vector<cScriptedDevice*> sides = listAndJoin(t, 3);
    sides[1]->ioctlWrites = "changed";
    for (unsigned int i = 0; i < 3; ++i)
        sides[i]->ioctlResult = 10 + i;
    cByteArray data = bytes("in");
    EXPECT_EQ(t.host.edIOCTL(5, data), 12);
    EXPECT_EQ(sides[0]->calls, std::vector<std::string>{"edHandleIOCTL 5 in"});
    EXPECT_EQ(sides[1]->calls, std::vector<std::string>{"edHandleIOCTL 5 in"});
    EXPECT_EQ(sides[2]->calls, std::vector<std::string>{"edHandleIOCTL 5 changed"});
    EXPECT_EQ(text(data), "changed");
    // A resource's control call passes its array on the same way: a document asks so how
    // the action went, and hears of a member that cannot answer.
    cByteArray asked = bytes("ask");
    t.host.sigResourceIOCTL("D", "r", asked);
    EXPECT_EQ(callsOf(*sides[0], "edHandleResourceIOCTL"),
              std::vector<std::string>{"edHandleResourceIOCTL D r ask"});
    EXPECT_EQ(callsOf(*sides[2], "edHandleResourceIOCTL"),
              std::vector<std::string>{"edHandleResourceIOCTL D r ioctl"});
    EXPECT_EQ(text(asked), "ioctl");

    cGangTest empty;
    cByteArray untouched = bytes("in");
    EXPECT_EQ(empty.host.edIOCTL(5, untouched), 0);
}

TEST(cGangDeviceTest, FansPlainRequestsOutUnchanged) {
    struct cCase {
        const char* name;
        std::function<void(cRecordingHost&)> request;
        std::string call; // what each member's device sees; empty: nothing
    };
    const cCase cases[] = {
        {"cancel", [](cRecordingHost& h) { h.edActionCancel("D", "user"); },
         "edHandleActionCancel D user"},
        {"resource request", [](cRecordingHost& h) { h.sigResourceRequest("D", "r", bytes("b")); },
         "edHandleResourceRequest D r b"},
        {"resource changed", [](cRecordingHost& h) { h.sigResourceChanged("D", "r", bytes("b")); },
         "edHandleResourceChanged D r b"},
        {"resource send", [](cRecordingHost& h) { h.sigResourceSend("D", "r", bytes("b")); },
         "edHandleResourceReceive D r b"},
        {"properties store", [](cRecordingHost& h) { h.edPropertiesStore("P", bytes("v")); },
         "edHandlePropertiesStore P v"},
    };
    for (const cCase& c : cases) {
        SCOPED_TRACE(c.name);
        cGangTest t;
        const std::vector<cScriptedDevice*> sides = listAndJoin(t, 2);
        c.request(t.host);
        for (const cScriptedDevice* side : sides)
            EXPECT_EQ(side->calls, c.call.empty() ? std::vector<std::string>{}
                                                  : std::vector<std::string>{c.call});
    }
}

/// A transfer part whose header names the device type, id and custom string (none when type
/// is empty), as the host writes it for the device whose request it answers.
cByteArray partFor(const char* type, const char* id) {
    ksa::cSerializeBinary s;
    s.setPreferNoLabels(false);
    s.newLabel("Header");
    ksa::cContext header(s.newContext(nullptr));
    for (const char* label : {"type", "identifier", "transferType"})
        s.newLabel(label).store(kstd::cAsciiString(label));
    s.newLabel("Id").store(0U);
    s.newLabel("progress").store(0U);
    s.newLabel("EDInfoType").store(kstd::cAsciiString(type));
    s.newLabel("EDInfoID").store(kstd::cAsciiString(id));
    s.newLabel("EDInfoCustom").store(kstd::cAsciiString());
    header.release();
    cByteArray part;
    s.swapData(part);
    return part;
}

// A part that answers one member's request (its own serial number) is that member's alone; a
// part that names no device, or bytes that hold no header, go to every member.
TEST(cGangDeviceTest, HandsAPartThatNamesAMemberToThatMemberAlone) {
    struct cCase {
        const char* name;
        cByteArray part;
        std::vector<std::size_t> receivers;
    };
    const cCase cases[] = {
        {"the second member's", partFor("A", "2"), {1}},
        {"no device named", partFor("", ""), {0, 1, 2}},
        {"no header", bytes("b"), {0, 1, 2}},
        {"a device of no member", partFor("A", "9"), {}},
    };
    for (const cCase& c : cases) {
        SCOPED_TRACE(c.name);
        cGangTest t;
        const std::vector<cScriptedDevice*> sides = listAndJoin(t, 3);
        t.host.sigResourceSend("D", "serialDataBuffer", c.part);
        std::vector<std::size_t> received;
        for (std::size_t i = 0; i < sides.size(); ++i)
            if (!callsOf(*sides[i], "edHandleResourceReceive D serialDataBuffer").empty())
                received.push_back(i);
        EXPECT_EQ(received, c.receivers);
    }
}

TEST(cGangDeviceTest, RefusesFetchAndPropertiesRequest) {
    for (const bool withMembers : {false, true}) {
        SCOPED_TRACE(withMembers ? "with members" : "without members");
        cGangTest t;
        const std::vector<cScriptedDevice*> sides =
            withMembers ? listAndJoin(t, 1) : std::vector<cScriptedDevice*>{};
        cByteArray ba = bytes("x");
        try {
            t.host.sigResourceFetch("D", "r", ba);
            ADD_FAILURE() << "no exception";
        } catch (const kstd::cRuntimeException& e) {
            EXPECT_EQ(chainText(e), "edHandleResourceFetch not implemented in gang mode!");
        }
        try {
            t.host.edPropertiesRequest("P", ba);
            ADD_FAILURE() << "no exception";
        } catch (const kstd::cRuntimeException& e) {
            EXPECT_EQ(chainText(e), "edPropertiesRequest not implemented in gang mode!");
        }
        for (const cScriptedDevice* side : sides)
            EXPECT_TRUE(side->calls.empty());
    }
}

} // namespace
