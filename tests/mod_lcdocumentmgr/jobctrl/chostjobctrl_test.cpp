// The host job control: action states and messages of its own document, the device's
// "ActionStop" at its end, and a buffer sent to the demo device through the real controls.
#include "demodevice/plugin/cdemoprogunit.h"
#include "jobctrltesthelpers.h"
#include "kov_core/sa/cserializebinary.h"
#include "mod_lcdocumentmgr/hostjobctrl/chostjobctrl.h"
#include "mva2/kov_mva/model/crangemodelproperties.h"

#include <gtest/gtest.h>
#include <memory>
#include <string>
#include <vector>

using namespace kovjob;

namespace {

using tStateNode = kmva::tGenericNode<std::int64_t, kmva::cRangeModelProperties>;

/// A document model with the node "VortaActionState.iVrkState".
struct cStateModel {
    explicit cStateModel(kmva::cDMDataModel& model) {
        states.addNode(state);
        model.addModel(states);
    }
    kmva::cDMDataModel states{"VortaActionState"};
    tStateNode state{"iVrkState", 5};
};

/// A LogMessage record with the six labels in reverse order.
cByteArray reversedRecord(const char* key) {
    ksa::cSerializeBinary s;
    s.newLabel("LogMessage");
    ksa::cContext context(s.newContext(nullptr));
    std::uint32_t color = 7;
    std::uint32_t line = 12;
    color >> s.newLabel("colorRGB");
    line >> s.newLabel("LineNumber");
    kucs::cString("chip.c") >> s.newLabel("Filename");
    kucs::cLIMessage(kstd::cAsciiString(key)) >> s.newLabel("LIMessage");
    kucs::cString("node") >> s.newLabel("ModelNode");
    kucs::cString("Chip") >> s.newLabel("LogSource");
    context.release();
    cByteArray out;
    s.swapData(out);
    return out;
}

} // namespace

TEST_F(cJobCtrlTest, ActionStateLandsInItsOwnDocumentOnly) {
    cJobDocument other("document1", &script);
    cStateModel mine(doc.model);
    cStateModel theirs(other.model);
    cHostJobCtrl a(unitNode, app.componentMgr(), doc);
    cHostJobCtrl b(unitNode, app.componentMgr(), other);
    device.sigSendActionState("id/document0", 2);
    EXPECT_EQ(mine.state.value(), 2);
    EXPECT_EQ(theirs.state.value(), 5);
    device.sigSendActionState("id/document1", 0xFFFFFFFFFFFFFFFFull); // stored as signed
    EXPECT_EQ(theirs.state.value(), -1);
    EXPECT_EQ(mine.state.value(), 2);
}

TEST_F(cJobCtrlTest, ActionStateWithoutNodeLogsOneExceptionPerState) {
    cHostJobCtrl job(unitNode, app.componentMgr(), doc);
    consumer.entries.clear();
    device.sigSendActionState("id/document0", 1);
    device.sigSendActionState("id/document0", 2);
    // Each an error line of its own (the exception has no cause to indent below it).
    std::size_t errors = 0;
    for (const std::string& e : consumer.entries)
        errors += e.rfind("error|", 0) == 0 ? 1 : 0;
    EXPECT_EQ(errors, 2u) << ::testing::PrintToString(consumer.entries);
}

TEST_F(cJobCtrlTest, MessagesOfItsDocumentReachTheLogWhateverTheLabelOrder) {
    cHostJobCtrl job(unitNode, app.componentMgr(), doc);
    consumer.entries.clear();
    device.sigSendMessage("id/document0",
                          kovtest::logRecord("Chip", "node", "$KTR$Erased.", "chip.c", 12, 7));
    device.sigSendMessage("id/document0", reversedRecord("$KTR$Erased."));
    device.sigSendMessage("id/document1", reversedRecord("$KTR$Other."));
    ASSERT_EQ(consumer.entries.size(), 2u) << ::testing::PrintToString(consumer.entries);
    EXPECT_EQ(consumer.entries[0], consumer.entries[1]);
    // Named by the document's title (the test document's: its key), not by its id.
    EXPECT_EQ(consumer.entries[0], "node|document0: $KTR$Erased."); // the key as held

    consumer.entries.clear();
    cByteArray broken = kovtest::bytes("garbage");
    device.sigSendMessage("id/document0", broken);
    ASSERT_FALSE(consumer.entries.empty()); // the reader's error, logged
    EXPECT_EQ(consumer.entries.back().rfind("error|", 0), 0u) << consumer.entries.back();
}

// The device's words are shown in the application's language.
TEST_F(cJobCtrlTest, TheDevicesWordsAreRenderedInTheApplicationsLanguage) {
    cHostJobCtrl job(unitNode, app.componentMgr(), doc);
    app.locale.translator().addTranslation("Erased.", kucs::cString("Geloescht."));
    consumer.entries.clear();
    device.sigSendMessage("id/document0",
                          kovtest::logRecord("Chip", "node", "Erased.", "chip.c", 12, 7));
    app.locale.translator().clear();
    EXPECT_EQ(consumer.entries, std::vector<std::string>{"node|document0: Geloescht."});
}

TEST_F(cJobCtrlTest, DestructionStopsTheActionOfItsDocument) {
    {
        cHostJobCtrl job(unitNode, app.componentMgr(), doc);
        job.cancel(); // nothing in transfer
    }
    EXPECT_EQ(device.cancels, std::vector<std::string>{"id/document0 ActionStop"});
    {
        cHostJobCtrl job(unitNode, app.componentMgr(), doc);
        unitNode = kstd::tSharedObject<cProgUnit>(); // disconnected
    }
    EXPECT_EQ(device.cancels.size(), 1u);
    EXPECT_THROW(cHostJobCtrl(unitNode, app.componentMgr(), doc), kstd::cAbstractException);
}

TEST_F(cJobCtrlTest, DestructionAfterTheDeviceNodeWentAwayIsQuiet) {
    // At shutdown the device manager may remove the device node before the document goes.
    auto node = std::make_unique<tProgUnitNode>("leaving", unitNode.value());
    devices.addNode(*node);
    auto job = std::make_unique<cHostJobCtrl>(*node, app.componentMgr(), doc);
    node.reset();
    ::testing::internal::CaptureStderr();
    job.reset();
    const std::string output = ::testing::internal::GetCapturedStderr();
    EXPECT_EQ(output, "");
    EXPECT_TRUE(device.cancels.empty());
}

TEST_F(cJobCtrlTest, DemoDeviceReceivesARequestedBufferThroughTheControls) {
    cDemoProgUnit demo(kstd::cAsciiString(), 1000);
    kmva::cDMDataModel units{"DemoUnits"};
    tProgUnitNode demoNode{"demo", kstd::tSharedObject<cProgUnit>(new cProgUnit)};
    units.addNode(demoNode);
    cProgUnit& host = *demoNode.value();
    host.setComponent(app);
    host.connect(demo);
    cVMMPhysical buffer{static_cast<char>(0xFF)};
    std::string image(0x50000, '\0');
    for (std::size_t i = 0; i < image.size(); ++i)
        image[i] = static_cast<char>(i * 7 + (i >> 10));
    buffer.setBlock(0x10000, image.data(), static_cast<unsigned int>(image.size()));
    addBuffer(doc, "buffer", buffer);
    cHostJobCtrl job(demoNode, app.componentMgr(), doc);

    // The chip asks for the window through the demo's control code.
    ksa::cSerializeBinary s;
    s.store(kstd::cAsciiString("id/document0"));
    s.store(kstd::cAsciiString("ResourceBuffer"));
    s.store(kstd::cAsciiString("buffer"));
    s.store(0u);
    s.store(0x10000u);
    s.store(0x50000u);
    cByteArray control;
    s.swapData(control);
    ASSERT_EQ(host.edIOCTL(258, control), 0);
    for (int i = 0; i < 10; ++i)
        rounds(1);
    std::string received;
    for (const std::string& e : consumer.entries)
        if (e.find("received, CRC") != std::string::npos)
            received = e;
    EXPECT_NE(received, "") << "no report of the demo device";
    EXPECT_EQ(calls(), "C:buffer,send;");
}

// A job control moved to another device node serves that device only: its action states and
// resource requests reach the document, the old device's no longer do, and the reason of the
// loss is forgotten.
TEST_F(cJobCtrlTest, ARebindServesTheNewDeviceAndNoLongerTheOldOne) {
    cStateModel mine(doc.model);
    addFile(doc, "file", "firmware");
    cHostJobCtrl job(unitNode, app.componentMgr(), doc);
    unit().markLost();
    EXPECT_FALSE(job.hasDevice());
    EXPECT_THROW((void)job.device(), kstd::cRuntimeException);

    cJobDevice other;
    other.events = &events;
    tProgUnitNode otherNode{"other", kstd::tSharedObject<cProgUnit>(new cProgUnit)};
    devices.addNode(otherNode);
    (*otherNode.value()).setComponent(app);
    (*otherNode.value()).connect(other);
    job.rebind(otherNode);
    EXPECT_TRUE(job.hasDevice());
    EXPECT_EQ(&job.device(), otherNode.value().get());

    device.sigSendActionState("id/document0", 2);
    EXPECT_EQ(mine.state.value(), 5);
    other.sigSendActionState("id/document0", 3);
    EXPECT_EQ(mine.state.value(), 3);

    device.sigResourceRequest("id/document0", "file", cByteArray());
    other.sigResourceRequest("id/document0", "file", cByteArray());
    for (int i = 0; i < 4; ++i) {
        rounds(1);
        script.execute(0);
    }
    EXPECT_TRUE(device.parts.empty());
    ASSERT_EQ(other.parts.size(), 1u);
    EXPECT_EQ(calls(), "C:file,send;");
}
