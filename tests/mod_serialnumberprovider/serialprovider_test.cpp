// The serial-number provider component with its CSV source: document configuration, device
// items from resource requests, record blocks written into the document's serial buffer,
// action states marking them in the file, and the dialogs.
#include "../lib_progunit/progunittesthelpers.h"
#include "../support/testpaths.h"
#include "kov_core/pi/cabstractclassloader.h"
#include "kov_core/pi/cplatform.h"
#include "kov_core/rmi/cconnectable.h"
#include "kov_core/rmi/tdirectlocalslotcall.h"
#include "kov_core/sa/creferenceframe.h"
#include "kov_core/sa/cserializebinary.h"
#include "lib_progunit/libprogunit/cprogunit.h"
#include "lib_vmmmva/cdmvmmphysical.h"
#include "mod_lcdocumentmgr/hostjobctrl/ctransferheader.h"
#include "mod_serialnumberprovider/ccomponent.h"
#include "mod_serialnumberprovider/ccsvserial.h"
#include "serialtestapp.h"

#include <filesystem>
#include <fstream>
#include <functional>
#include <gtest/gtest.h>
#include <memory>
#include <sstream>
#include <utility>
#include <vector>

namespace {

using tStringNode = kmva::tGenericNode<kucs::cString, kmva::cIndexModelProperties>;
using tIntNode = kmva::tGenericNode<std::int64_t, kmva::cRangeModelProperties>;
using tBoolNode = kmva::tGenericNode<bool, kmva::cBasicModelProperties>;
using tCommandNode = kmva::tGenericNode<piVoid, kmva::cBasicModelProperties>;
using tMessageNode = kmva::tGenericNode<kucs::cLIMessage, kmva::cBasicModelProperties>;
const kcs::cComponentAddr cAny(0, 0);

/// "0x<address>=<byte>" of every mapped byte.
std::string mappedBytes(cAbstractVM& buf) {
    struct cCollect : cAbstractVMMHandler {
        using cAbstractVMMHandler::handleBlock;
        std::ostringstream out;
        bool handlePage(cVMMPage&) override { return true; }
        bool handleBlock(cVMMPage&, std::uint32_t a, std::uint32_t n, char* d) override {
            for (std::uint32_t i = 0; i < n; ++i)
                out << std::hex << a + i << '=' << (static_cast<unsigned>(d[i]) & 0xFF) << ' ';
            return true;
        }
    } collect;
    buf.foreachMappedBlock(collect, 0);
    return collect.out.str();
}

/// One document: its model "DocMgr.<name>" with "docId" and "Buffer.serialDataBuffer".
/// With a string node in place of the buffer when realBuffer is false.
struct cDocument {
    cDocument(kmva::cDMDataModel& docMgr, const char* name, const char* id, bool realBuffer = true)
        : model(name, docMgr, nullptr), buffers("Buffer", model, nullptr),
          docId("docId", kucs::cString(id)), path(std::string("DocMgr.") + name), uniqueId(id) {
        model.addNode(docId);
        if (realBuffer)
            buffers.addNode(serialBuffer);
        else
            buffers.addNode(wrongBuffer);
    }
    kmva::cDMDataModel model;
    kmva::cDMDataModel buffers;
    tStringNode docId;
    kmva::cDMVMMPhysical serialBuffer{"serialDataBuffer"};
    tStringNode wrongBuffer{"serialDataBuffer"};
    std::string path;
    std::string uniqueId;
};

class cSerialProviderTest : public ::testing::Test {
protected:
    cSerialProviderTest()
        : docMgrModel(app.componentMgr(), "DocMgr", kmva::cDMDataModel::RegisterAtRoot),
          edMgr(app.componentMgr(), "EDMgr", kmva::cDMDataModel::RegisterNever),
          deviceList("ProgUnitList", edMgr, nullptr), doc1(docMgrModel, "document1", "ID-1"),
          doc2(docMgrModel, "document2", "ID-2"), doc3(docMgrModel, "document3", "ID-3", false) {
        char pattern[] = "/tmp/serialproviderXXXXXX";
        dir = ::mkdtemp(pattern);
        app.global.setParameter("ProgUnitMgr", edMgr);
        app.global.setParameter("DocMgr", docMgrModel);
        app.global.setParameter("thisDocument", doc1.model);
        docMgr = new serialtest::cDocMgrStandIn(app.componentMgr());
        app.componentMgr().addComponent(kstd::tAutoPtr<kcs::cAbstractComponent>(docMgr),
                                        kcs::cComponentAddr(1, 1));
        ksa::cReferenceFrame frame;
        provider = new ksnp::cComponent(app.componentMgr(), frame);
        app.componentMgr().addComponent(kstd::tAutoPtr<kcs::cAbstractComponent>(provider),
                                        kcs::cComponentAddr(1, 1));
        for (int i = 0; i < 5; ++i)
            kovtest::cManualMainQueue::process();
        addDevice("Demo", "A");
        addDevice("Demo", "B");
    }
    ~cSerialProviderTest() override { std::filesystem::remove_all(dir); }

    void addDevice(const char* type, const char* serial) {
        auto side = std::make_unique<kovtest::cRecordingDevice>();
        side->type = type;
        side->serial = serial;
        kstd::tSharedObject<cProgUnit> device(new cProgUnit);
        device->connect(*side);
        devices.push_back(device);
        sides.push_back(std::move(side));
        nodes.push_back(std::make_unique<tProgUnitNode>(serial, device));
        deviceList.addNode(*nodes.back());
    }
    void newDocument(cDocument& d) {
        docMgr->sigNewDocumentCreated(kucs::cString(d.uniqueId.c_str()),
                                      kucs::cString(d.path.c_str()),
                                      kucs::cString(("Chip " + d.uniqueId).c_str()));
    }
    /// A resource request of the device with that key.
    void request(cDocument& d, const char* serial, const char* resource = "serialDataBuffer",
                 bool withHeader = true) {
        ksa::cSerializeBinary s;
        s.setPreferNoLabels(false);
        if (withHeader) {
            cTransferHeader h("ResourceBuffer", resource, "request", 1, 0, "Demo", serial, "");
            h.serialize(s);
        }
        cByteArray bytes;
        s.swapData(bytes);
        using kucs::cString;
        docMgr->sigResourceRequest(cString(d.uniqueId.c_str()), cString("doc"),
                                   cString(d.path.c_str()), cString(resource),
                                   cString("cVMMPhysical"), cString("serialDataBuffer"), bytes);
    }
    /// Writes the file and names it in the document's configuration.
    std::string useFile(cDocument& d, const std::string& text, const char* name = "s.csv") {
        const std::string file = dir + "/" + name;
        std::ofstream(file, std::ios::binary) << text;
        tStringNode(config(d, "CSVFileName")) = kucs::cString(file.c_str());
        return file;
    }
    kmva::cAbstractNodeUI& config(cDocument& d, const char* node) {
        return d.model.findModel("externData.serialConfig.CSVConfig", cAny).findNode(node, cAny);
    }
    static std::string read(const std::string& file) {
        std::ifstream in(file, std::ios::binary);
        return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
    }
    static std::string failure(const std::function<void()>& f) {
        try {
            f();
        } catch (const kstd::cAbstractException& e) {
            return kovtest::chainText(e);
        }
        return "";
    }
    cCSVSerial& source() { return static_cast<cCSVSerial&>(provider->handler()); }
    void command(const char* name) {
        tCommandNode(provider->ctrlModel().findNode(name, cAny)).submit();
    }

    kovtest::cManualMainQueue queue;
    serialtest::cSerialTestApp app;
    kmva::cDMDataModel docMgrModel;
    kmva::cDMDataModel edMgr;
    kmva::cDMDataModel deviceList;
    std::vector<std::unique_ptr<kovtest::cRecordingDevice>> sides;
    std::vector<kstd::tSharedObject<cProgUnit>> devices;
    std::vector<std::unique_ptr<tProgUnitNode>> nodes;
    cDocument doc1;
    cDocument doc2;
    cDocument doc3;
    std::string dir;
    serialtest::cDocMgrStandIn* docMgr = nullptr;
    ksnp::cComponent* provider = nullptr;
};

TEST_F(cSerialProviderTest, NewDocumentGetsTheConfigurationAgainAndOneUseNode) {
    newDocument(doc1);
    tStringNode(config(doc1, "CSVFileName")) = kucs::cString("x.csv");
    tIntNode(config(doc1, "CSVRequestStrategy")) = 1;
    newDocument(doc1);
    EXPECT_EQ(kovtest::text(tStringNode(config(doc1, "CSVFileName")).value()), "");
    EXPECT_EQ(tIntNode(config(doc1, "CSVRequestStrategy")).value(), 0);
    EXPECT_EQ(kovtest::text(tStringNode(config(doc1, "DialogFileName")).value()),
              "csvSerialConfigDialog.xui");
    EXPECT_EQ(kovtest::text(tStringNode(doc1.model.findNode("externData.serialConfig.Type.TypeName",
                                                              cAny))
                                .value()),
              "csv");
    unsigned int useNodes = 0;
    for ([[maybe_unused]] kmva::cAbstractNodeUI* node :
         doc1.model.findModel("externCtrl.serialNumber", cAny).lstNodes())
        ++useNodes;
    EXPECT_EQ(useNodes, 1u);
}

TEST_F(cSerialProviderTest, RequestsThatAreNotServed) {
    newDocument(doc1);
    // No file configured.
    EXPECT_EQ(failure([&] { request(doc1, "A"); }),
              "No serial-number file is set for the document.");
    EXPECT_EQ(source().findHandler("ID-1"), nullptr);
    // The device's item stays for its next request.
    EXPECT_EQ(provider->edItems().items().size(), 1u);
    useFile(doc1, "1, 01020304, 10, 4, R\n");
    // Another resource, another letter case, no header: ignored.
    request(doc1, "A", "SerialDataBuffer");
    request(doc1, "A", "otherBuffer");
    request(doc1, "A", "serialDataBuffer", false);
    EXPECT_EQ(mappedBytes(doc1.serialBuffer.object()), "");
    EXPECT_EQ(provider->edItems().items().size(), 1u);
    // A device that is not connected.
    EXPECT_EQ(failure([&] { request(doc1, "Z"); }), "Can not find ProgUnit: Demo-Z-.");
    EXPECT_EQ(provider->edItems().items().size(), 1u);
}

TEST_F(cSerialProviderTest, BlocksGoIntoTheBufferAndStatesIntoTheFile) {
    newDocument(doc1);
    const std::string file =
        useFile(doc1, "1, 0A0B0C0D, 10, 4, R\n1, SN-1, 0, 0, L\n2, 1112, 10, 2, R\n");
    request(doc1, "A");
    EXPECT_EQ(mappedBytes(doc1.serialBuffer.object()), "10=a 11=b 12=c 13=d ");
    EXPECT_EQ(read(file), "1, 0A0B0C0D, 10, 4, R, p \n1, SN-1, 0, 0, L, p \n2, 1112, 10, 2, R \n");
    ASSERT_EQ(provider->edItems().items().size(), 1u);
    devices[0]->edHandleReceiveActionState("ID-1", 2);
    EXPECT_EQ(read(file),
              "1, 0A0B0C0D, 10, 4, R, pu \n1, SN-1, 0, 0, L, pu \n2, 1112, 10, 2, R \n");
    // The second block replaces the first one's bytes; none of the older serial number stays.
    request(doc1, "A");
    EXPECT_EQ(provider->edItems().items().size(), 1u);
    EXPECT_EQ(mappedBytes(doc1.serialBuffer.object()), "10=11 11=12 ");
    devices[0]->edHandleReceiveActionState("ID-1", 3);
    EXPECT_EQ(read(file), "1, 0A0B0C0D, 10, 4, R, pu \n1, SN-1, 0, 0, L, pu \n2, 1112, 10, 2, R, pf \n");
    // No number left: the file is named.
    EXPECT_EQ(failure([&] { request(doc1, "A"); }), "No serial number left in " + file + ".");
}

TEST_F(cSerialProviderTest, DevicesAndDocumentsKeepTheirOwnItems) {
    newDocument(doc1);
    newDocument(doc2);
    const std::string file = useFile(doc1, "1, 01, 0, 1, R\n2, 02, 0, 1, R\n3, 03, 0, 1, R\n");
    useFile(doc2, "1, 0F, 0, 1, R\n", "other.csv");
    request(doc1, "A");
    request(doc1, "B");
    request(doc2, "A");
    EXPECT_EQ(provider->edItems().items().size(), 3u);
    // B's state reaches block 2 only; A's report for document 1 its block 1.
    devices[1]->edHandleReceiveActionState("ID-1", 2);
    devices[0]->edHandleReceiveActionState("ID-1", 3);
    EXPECT_EQ(read(file), "1, 01, 0, 1, R, pf \n2, 02, 0, 1, R, pu \n3, 03, 0, 1, R \n");
    docMgr->sigDocumentWillClose(kucs::cString("ID-1"), kucs::cString(doc1.path.c_str()));
    ASSERT_EQ(provider->edItems().items().size(), 1u);
    EXPECT_STREQ(provider->edItems().items()[0]->docId().c_str(), "ID-2");
    EXPECT_EQ(source().findHandler("ID-1"), nullptr);
    // A device gone from the list loses its items at the next new document.
    nodes.clear();
    newDocument(doc1);
    EXPECT_EQ(provider->edItems().items().size(), 0u);
}

// A device that connects again is a new object under the same key: the item of its document
// hears the new one's states.
TEST_F(cSerialProviderTest, AnItemFollowsItsDeviceWhenItConnectsAgain) {
    newDocument(doc1);
    const std::string file = useFile(doc1, "1, 01, 0, 1, R\n2, 02, 0, 1, R\n");
    request(doc1, "A");
    devices[0]->edHandleReceiveActionState("ID-1", 2);
    nodes[0].reset(); // leaves the list
    addDevice("Demo", "A");
    request(doc1, "A");
    EXPECT_EQ(provider->edItems().items().size(), 1u);
    devices.back()->edHandleReceiveActionState("ID-1", 2);
    EXPECT_EQ(read(file), "1, 01, 0, 1, R, pu \n2, 02, 0, 1, R, pu \n");
}

TEST_F(cSerialProviderTest, OneFilePerDocument) {
    newDocument(doc1);
    newDocument(doc2);
    const std::string file = useFile(doc1, "1, 01, 0, 1, R\n");
    tStringNode(config(doc2, "CSVFileName")) = kucs::cString(file.c_str());
    request(doc1, "A");
    EXPECT_EQ(failure([&] { request(doc2, "A"); }),
              "Serialnumber file \"" + file + "\" is used by an other document.");
    EXPECT_NE(source().findHandler("ID-1"), nullptr);
    EXPECT_EQ(source().findHandler("ID-2"), nullptr);
}

TEST_F(cSerialProviderTest, BufferNodeOfAnotherTypeConsumesNoBlock) {
    newDocument(doc3);
    const std::string file = useFile(doc3, "1, 01, 0, 1, R\n");
    EXPECT_EQ(failure([&] { request(doc3, "A"); }),
              "Node \"serialDataBuffer\" / \"" +
                  std::string(doc3.wrongBuffer.typeName().c_str()) + "\" is not a buffer object!");
    EXPECT_EQ(read(file), "1, 01, 0, 1, R\n");
}

TEST_F(cSerialProviderTest, UseSwitchDropsTheHandler) {
    newDocument(doc1);
    useFile(doc1, "1, 01, 0, 1, R\n2, 02, 0, 1, R\n");
    request(doc1, "A");
    tBoolNode(doc1.model.findNode("externCtrl.serialNumber.boUse", cAny)) = false;
    EXPECT_EQ(source().findHandler("ID-1"), nullptr);
    EXPECT_EQ(failure([&] { devices[0]->edHandleReceiveActionState("ID-1", 2); }),
              "No serial-number file is set for the document.");
    tBoolNode(doc1.model.findNode("externCtrl.serialNumber.boUse", cAny)) = true;
    EXPECT_NE(source().findHandler("ID-1"), nullptr);
}

TEST_F(cSerialProviderTest, ConfigurationDialogSetsTheHandlerUpWhenConfirmed) {
    newDocument(doc1);
    const std::string file = useFile(doc1, "1, 01, 0, 1, R\n");
    app.views.formResult = 0;
    command("ShowSerialConfigDialog");
    EXPECT_EQ(app.views.forms.back(), "serialProviderCtrl/csvSerialConfigDialog.xui "
                                      "csvSerialCtrl=CSVConfig serialNumberProviderCtrl=Ctrl");
    EXPECT_EQ(source().findHandler("ID-1"), nullptr);
    app.views.duringForm = [&] { command("OKSerialProviderConfig"); };
    command("ShowSerialConfigDialog");
    EXPECT_NE(source().findHandler("ID-1"), nullptr);
    // Confirming again sets it up anew without a failure.
    command("ShowSerialConfigDialog");
    EXPECT_NE(source().findHandler("ID-1"), nullptr);
}

// The configuration dialog needs a document: its entry is enabled while one is open.
TEST_F(cSerialProviderTest, ConfigurationDialogIsEnabledWhileADocumentIsOpen) {
    const auto enabled = [&] {
        return tCommandNode(provider->ctrlModel().findNode("ShowSerialConfigDialog", cAny))
            .properties()
            .isEnabled();
    };
    const auto close = [&](cDocument& d) {
        docMgr->sigDocumentWillClose(kucs::cString(d.uniqueId.c_str()),
                                     kucs::cString(d.path.c_str()));
    };
    EXPECT_FALSE(enabled());
    const std::vector<std::pair<std::function<void()>, bool>> steps = {
        {[&] { newDocument(doc1); }, true}, {[&] { newDocument(doc2); }, true},
        {[&] { close(doc1); }, true},       {[&] { close(doc2); }, false},
        {[&] { newDocument(doc2); }, true}, {[&] { close(doc2); }, false}};
    for (std::size_t i = 0; i < steps.size(); ++i) {
        steps[i].first();
        EXPECT_EQ(enabled(), steps[i].second) << "step " << i;
    }
}

TEST_F(cSerialProviderTest, FileDialogSetsTheFileName) {
    newDocument(doc1);
    app.views.fileResult = 0;
    command("ShowSerialCSVFileDlg");
    EXPECT_EQ(kovtest::text(tStringNode(config(doc1, "CSVFileName")).value()), "");
    app.views.fileResult = 1;
    app.views.fileChosen = "/data/serials.csv";
    command("ShowSerialCSVFileDlg");
    // Serial-number files are offered first.
    EXPECT_EQ(app.views.forms.back(), "std 10 Serial-number files (*.csv);All files (*)");
    EXPECT_EQ(kovtest::text(tStringNode(config(doc1, "CSVFileName")).value()),
              "/data/serials.csv");
}

// A file chosen in the dialog is read and tried for writing at once: a refusal names the file
// and the line, and stays in the document ("mProblem", "mStatus") until another file is set; an
// accepted file shows its next number, which moves on as numbers are handed out and used.
TEST_F(cSerialProviderTest, ChosenFileIsCheckedAndItsNextNumberShown) {
    newDocument(doc1);
    const auto shown = [&](const char* node) {
        kstd::cAsciiString text;
        tMessageNode(config(doc1, node)).value().untranslated(text);
        return std::string(text.c_str());
    };
    app.views.duringForm = [&] { command("OKSerialProviderConfig"); };
    const auto choose = [&] { return failure([&] { command("ShowSerialConfigDialog"); }); };

    // The log, where a refusal is written under the document's title.
    kmva::cDMDataModel log("log");
    tMessageNode logged("error");
    log.addNode(logged);
    app.global.setParameter("log", log);
    const std::string bad = useFile(doc1, "1, 0123ABCD, 1000, 4, R\nthis is, not; a valid line\n",
                                    "bad.csv");
    const std::string badWhy = bad + ", line 2, field 1: \"this\" is no decimal number.";
    EXPECT_EQ(choose(), badWhy);
    kstd::cAsciiString line;
    logged.value().untranslated(line);
    EXPECT_EQ(std::string(line.c_str()), "Chip ID-1: " + badWhy);
    EXPECT_EQ(shown("mProblem"), badWhy);
    EXPECT_EQ(shown("mStatus"), badWhy);
    EXPECT_EQ(source().findHandler("ID-1"), nullptr);
    // A request meets the same refusal; the file stays as it was.
    EXPECT_EQ(failure([&] { request(doc1, "A"); }), badWhy);
    EXPECT_EQ(read(bad), "1, 0123ABCD, 1000, 4, R\nthis is, not; a valid line\n");

    const std::string locked = useFile(doc1, "1, 01, 0, 1, R\n", "locked.csv");
    std::filesystem::permissions(locked, std::filesystem::perms::owner_read |
                                             std::filesystem::perms::group_read |
                                             std::filesystem::perms::others_read);
    const std::string lockedWhy = "The serial-number file " + locked +
                                  " cannot be used: its rows could not be marked as their numbers "
                                  "are handed out, because the file cannot be rewritten.";
    EXPECT_EQ(choose().substr(0, lockedWhy.size()), lockedWhy);
    EXPECT_EQ(shown("mProblem"), lockedWhy);

    const std::string good = useFile(
        doc1, "1, 0123ABCD, 1000, 4, R\n\n2, 0123ABCE, 1000, 4, R\n3, SN-3, 0, 0, L\n", "good.csv");
    EXPECT_EQ(choose(), "");
    EXPECT_EQ(shown("mProblem"), "");
    EXPECT_EQ(shown("mStatus"),
              "Next serial number: 0123ABCD at 0x00001000, line 1 of " + good + ".");
    request(doc1, "A");
    EXPECT_EQ(shown("mStatus"),
              "Next serial number: 0123ABCE at 0x00001000, line 3 of " + good + ".");
    devices[0]->edHandleReceiveActionState("ID-1", 2);
    request(doc1, "A");
    devices[0]->edHandleReceiveActionState("ID-1", 2);
    EXPECT_EQ(shown("mStatus"), "Next serial number: SN-3, line 4 of " + good + ".");
    request(doc1, "A");
    devices[0]->edHandleReceiveActionState("ID-1", 2);
    EXPECT_EQ(shown("mStatus"), "No serial number left in " + good + ".");
    EXPECT_EQ(read(good), "1, 0123ABCD, 1000, 4, R, pu \n2, 0123ABCE, 1000, 4, R, pu \n"
                          "3, SN-3, 0, 0, L, pu \n");
}

/// Keeps every warning written to the application's log node "log.warning".
class cWarnings : public krmi::cConnectable {
public:
    explicit cWarnings(serialtest::cSerialTestApp& app) {
        log.addNode(warning);
        app.global.setParameter("log", log);
        warning.sigChanged().connect(krmi::slotCall(*this, &cWarnings::changed), 1);
    }
    std::vector<std::string> lines;

private:
    piVoid changed() {
        kstd::cAsciiString text;
        warning.value().untranslated(text);
        lines.emplace_back(text.c_str());
        return {};
    }
    kmva::cDMDataModel log{"log"};
    tMessageNode warning{"warning"};
};

// A number is booked to the action that took it: a result the host never heard (the device
// started its next action, or was lost) leaves the number pending for good, and the log says
// which; the next action's result marks its own number only, and a Verify's failure none.
TEST_F(cSerialProviderTest, ANumberIsBookedToTheActionThatTookIt) {
    cWarnings log(app);
    newDocument(doc1);
    const std::string file =
        useFile(doc1, "1, 01, 0, 1, R\n2, 02, 0, 1, R\n3, 03, 0, 1, R\n4, 04, 0, 1, R\n");
    tIntNode(config(doc1, "CSVRequestStrategy")) = 1;
    const auto program = [&](cProgUnit& device, std::uint64_t result) {
        device.edHandleReceiveActionState("ID-1", 1);
        request(doc1, "A");
        if (result != 0)
            device.edHandleReceiveActionState("ID-1", result);
    };
    program(*devices[0], 0); // its result never comes
    program(*devices[0], 2);
    EXPECT_EQ(read(file), "1, 01, 0, 1, R, p \n2, 02, 0, 1, R, pu \n3, 03, 0, 1, R \n"
                          "4, 04, 0, 1, R \n");
    EXPECT_EQ(log.lines, std::vector<std::string>{
                             "Chip ID-1: The serial number 01 (line 1 of " + file +
                             ") stays marked pending: the action that took it ended without a "
                             "result. A chip programmed then may hold it; it is not handed out "
                             "again."});
    // A Verify fails: no number is marked.
    devices[0]->edHandleReceiveActionState("ID-1", 1);
    devices[0]->edHandleReceiveActionState("ID-1", 3);
    // The device is lost during the next Program and connects again (a new object).
    program(*devices[0], 0);
    devices[0]->markDisconnected();
    devices[0]->edHandleReceiveActionState("ID-1", 3); // a late word of the object given up
    EXPECT_EQ(log.lines.back(), "Chip ID-1: The serial number 03 (line 3 of " + file +
                                    ") stays marked pending: the device was lost before the "
                                    "action that took it ended. A chip in its socket may hold "
                                    "it; it is not handed out again.");
    nodes[0].reset();
    addDevice("Demo", "A");
    program(*devices.back(), 2);
    EXPECT_EQ(read(file), "1, 01, 0, 1, R, p \n2, 02, 0, 1, R, pu \n3, 03, 0, 1, R, p \n"
                          "4, 04, 0, 1, R, pu \n");
    // Nothing is left to hand out: the pending numbers are never handed out again.
    EXPECT_EQ(failure([&] { request(doc1, "A"); }), "No serial number left in " + file + ".");
}

// A file with pending rows (a program killed with a chip in the socket) is chosen: the log
// names them and says why they are kept.
TEST_F(cSerialProviderTest, ChoosingAFileWithPendingRowsTellsWhichAndWhy) {
    cWarnings log(app);
    newDocument(doc1);
    app.views.duringForm = [&] { command("OKSerialProviderConfig"); };
    const std::string one =
        useFile(doc1, "1, 01, 0, 1, R, pu\n2, 02, 0, 1, R, p\n3, 03, 0, 1, R\n", "one.csv");
    command("ShowSerialConfigDialog");
    ASSERT_EQ(log.lines.size(), 1u);
    EXPECT_EQ(log.lines[0], "Chip ID-1: " + one +
                                " marks line 2 pending: the action that took its number ended "
                                "without a result (the program was ended, or the device lost). A "
                                "chip in the socket then may hold that number; it is not handed "
                                "out again.");
    const std::string two =
        useFile(doc1, "1, 01, 0, 1, R, p\n2, 02, 0, 1, R, pu\n3, 03, 0, 1, R, pfp\n", "two.csv");
    command("ShowSerialConfigDialog");
    ASSERT_EQ(log.lines.size(), 2u);
    EXPECT_EQ(log.lines[1].substr(0, log.lines[1].find(':', 12)),
              "Chip ID-1: " + two + " marks lines 1, 3 pending");
    std::string csv;
    for (int row = 1; row <= 12; ++row)
        csv += std::to_string(row) + ", 0" + std::to_string(row % 10) + ", 0, 1, R, p\n";
    const std::string many = useFile(doc1, csv + "13, 01, 0, 1, R\n", "many.csv");
    command("ShowSerialConfigDialog");
    ASSERT_EQ(log.lines.size(), 3u);
    EXPECT_EQ(log.lines[2].substr(0, log.lines[2].find(':', 12)),
              "Chip ID-1: " + many + " marks 12 rows pending (lines 1, 2, 3, 4, 5, 6, 7, 8, 9, "
                                     "10 and more)");
    // A file without pending rows: no word.
    useFile(doc1, "1, 01, 0, 1, R, pu\n2, 02, 0, 1, R\n", "clean.csv");
    command("ShowSerialConfigDialog");
    EXPECT_EQ(log.lines.size(), 3u);
}

// A document closed without a word (the document manager's closeDocument) is not touched
// again: a late state of its device still marks the file, and another document may take the
// file.
TEST_F(cSerialProviderTest, ADocumentClosedWithoutAWordLetsItsFileGo) {
    std::string file;
    {
        cDocument gone(docMgrModel, "document4", "ID-4");
        newDocument(gone);
        file = useFile(gone, "1, 01, 0, 1, R\n2, 02, 0, 1, R\n");
        request(gone, "A");
    }
    devices[0]->edHandleReceiveActionState("ID-4", 2);
    EXPECT_EQ(read(file), "1, 01, 0, 1, R, pu \n2, 02, 0, 1, R \n");
    newDocument(doc1);
    tStringNode(config(doc1, "CSVFileName")) = kucs::cString(file.c_str());
    request(doc1, "A");
    EXPECT_EQ(read(file), "1, 01, 0, 1, R, pu \n2, 02, 0, 1, R, p \n");
}

// A file named after the handler was set up (by a script, or in a dialog left with Cancel) is
// the one the next request takes its number from.
TEST_F(cSerialProviderTest, RequestTakesTheFileNamedNow) {
    newDocument(doc1);
    const std::string first = useFile(doc1, "1, 01, 0, 1, R\n2, 02, 0, 1, R\n", "first.csv");
    request(doc1, "A");
    devices[0]->edHandleReceiveActionState("ID-1", 2);
    const std::string second = useFile(doc1, "1, 0F, 0, 1, R\n", "second.csv");
    request(doc1, "A");
    EXPECT_EQ(mappedBytes(doc1.serialBuffer.object()), "0=f ");
    EXPECT_EQ(read(first), "1, 01, 0, 1, R, pu \n2, 02, 0, 1, R \n");
    EXPECT_EQ(read(second), "1, 0F, 0, 1, R, p \n");
}

TEST(cSerialProviderStartTest, NeedsTheDocumentManager) {
    kovtest::cManualMainQueue queue;
    serialtest::cSerialTestApp app;
    ksa::cReferenceFrame frame;
    EXPECT_THROW(ksnp::cComponent(app.componentMgr(), frame), kstd::cAbstractException);
}

} // namespace

namespace {

TEST(lcSerialNoSourceModuleTest, LoadsWithItsVersionsAndSlots) {
    kovtest::cManualMainQueue queue;
    serialtest::cSerialTestApp app;
    app.componentMgr().addComponent(
        kstd::tAutoPtr<kcs::cAbstractComponent>(new serialtest::cDocMgrStandIn(app.componentMgr())),
        kcs::cComponentAddr(1, 1));
    kstd::tAutoPtr<kpi::cAbstractClassLoader> loader =
        kpi::cPlatform::createClassLoader(kucs::cString(KOV_LCSERIALNOSOURCE_MODULE));
    kpi::cAbstractClassLoader& raw = *loader;
    unsigned int major = 9, minor = 9;
    raw.getModuleVersion(major, minor);
    EXPECT_EQ(major * 10 + minor, 1u);
    raw.getModuleKovVersion(major, minor);
    EXPECT_EQ(major * 10 + minor, 20u);
    app.componentMgr().registerClassLoader(loader);
    ksa::cReferenceFrame frame;
    kcs::cAbstractComponent* component = raw.instance(frame, app.componentMgr());
    component->setClassLoader(&raw, "Main");
    app.componentMgr().addComponent(kstd::tAutoPtr<kcs::cAbstractComponent>(component),
                                    kcs::cComponentAddr(1, 1));
    EXPECT_EQ(kovtest::text(component->info().name()), "lcSerialNoSource");
    EXPECT_TRUE(component->explicitLocal());
    for (const char* slot : {"sltResourceRequest", "sltNewDocument", "sltDocumentWillClose"})
        EXPECT_NE(component->tryFindSlot(slot), nullptr) << slot;
    app.componentMgr().removeComponent(component->address());
    for (unsigned int i = 0; i < 20; ++i)
        kovtest::cManualMainQueue::process();
}

} // namespace
