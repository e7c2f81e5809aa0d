// The document script functions, run in real document scripts: resource registration, the
// buffer check, identity and built-ins, checksums, and the IOCTL exchange with the device.
#include "documenttesthelpers.h"
#include "kov_core/sa/cserializebinary.h"
#include "kov_core/ucs/clilocale.h"
#include "kov_sl/core/cinterpreter.h"
#include "kov_sl/types/cabstracttype.h"
#include "kov_sl/types/cbitint.h"
#include "kov_sl/types/cbitmessage.h"
#include "lib_vmm/core/cvmmphysical.h"
#include "lib_vmm/core/vmmtypenames.h"
#include "mva2/kov_mva/model/cbasicmodelproperties.h"
#include "mva2/kov_mva/model/tgenericnode.h"

#include <gtest/gtest.h>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

using kovdoc::cDocumentTest;
using kovdoc::text;

namespace {

class cDocMgrKSLBindingTest : public cDocumentTest {
protected:
    /// Runs script (which should end with pause()) in a new document; returns its key.
    std::string runScript(const std::string& script) {
        const std::string key = create("db/dn.My_Chip/algo/dev.ksl", script);
        run();
        return key;
    }
    /// The resource names of document key in registry order.
    std::vector<std::string> names(const std::string& key) {
        std::vector<std::string> out;
        const kdoc::cDocData& data = document(key).docData();
        for (std::size_t i = 0; i < data.resourceCount(); ++i)
            out.push_back(text(data.resourceAt(i).name()));
        return out;
    }
    /// The bytes of named int values written as script values with labels.
    static cByteArray reply(const std::vector<std::pair<const char*, std::int64_t>>& values) {
        ksl::cInterpreter interpreter;
        ksa::cSerializeBinary out;
        out.setPreferNoLabels(false);
        for (const auto& [name, v] : values) {
            ksl::tIntObject object(interpreter.typeMgr(), v);
            object.setName(std::string_view(name));
            object.serialize(out, ksl::sfLabel | ksl::sfSkipMissing, 0);
        }
        cByteArray data;
        out.swapData(data);
        return data;
    }
};

} // namespace

TEST_F(cDocMgrKSLBindingTest, ResourcesRegisterByIdentifierOrVariableNameLastOneWins) {
    const std::string key = runScript("string settings = \"s\"; rsAddParam(settings);"
                                      "rsAddParam(\"p\", 5); rsAddFile(\"f\", \"a.bin\");"
                                      "rsAddProviderModule(\"mod.bin\"); rsAddParam(\"p\", 6);"
                                      "settings = \"t\"; pause();");
    ASSERT_TRUE(app.reported.empty()) << app.reported[0];
    EXPECT_EQ(names(key), (std::vector<std::string>{"settings", "f", "mod.bin", "p"}));
    const kdoc::cDocData& data = document(key).docData();
    EXPECT_EQ(data.resourceAt(0).kind(), kdoc::cKslResourceData::Param);
    EXPECT_EQ(data.resourceAt(1).kind(), kdoc::cKslResourceData::File);
    EXPECT_EQ(data.resourceAt(2).kind(), kdoc::cKslResourceData::ProviderModule);
    EXPECT_EQ(resourceText(key, "p"), "6");
    EXPECT_EQ(resourceText(key, "settings"), "t"); // the record follows the variable
    EXPECT_EQ(text(data.resourceAt(1).fileName()), "a.bin");
}

TEST_F(cDocMgrKSLBindingTest, AddBufferRefusesANonBufferNamingItsType) {
    runScript("rsAddBuffer(\"buf\", 5); pause();");
    ASSERT_EQ(app.reported.size(), 1u);
    EXPECT_NE(app.reported[0].find("Unable to execute device script! / "), std::string::npos);
    EXPECT_NE(
        app.reported[0].find("The second parameter must be a physical or logical buffer object. "
                             "(Not piInt64!"),
        std::string::npos)
        << app.reported[0];
    EXPECT_EQ(comp.documentCount(), 0u);
}

TEST_F(cDocMgrKSLBindingTest, AddBufferTakesABufferNodeOfTheDocumentModel) {
    kmva::tGenericNode<cVMMPhysical, kmva::cBasicModelProperties> external(
        "ext", cVMMPhysical(static_cast<char>(0xFF)));
    const std::string key =
        create("db/dn.CHIP/dev.ksl", "Model m(thisModel()); rsAddBuffer(\"e\", m.ext); pause();");
    document(key).docData().model().addNode(external);
    run();
    ASSERT_TRUE(app.reported.empty()) << app.reported[0];
    EXPECT_EQ(names(key), std::vector<std::string>{"e"});
    EXPECT_EQ(&kdoc::cDocData::bufferOf(resource(key, "e")),
              static_cast<cAbstractVM*>(&external.object()));
}

TEST_F(cDocMgrKSLBindingTest, ANodeOfAnUnknownTypeIsNotSupported) {
    runScript("Model m(thisModel()); rsAddParam(\"d\", m.progUnit); pause();");
    ASSERT_EQ(app.reported.size(), 1u);
    EXPECT_NE(app.reported[0].find("of element \"progUnit\" is not supported here. Sorry."),
              std::string::npos)
        << app.reported[0];
}

TEST_F(cDocMgrKSLBindingTest, IdentityAndBuiltInsGiveTheDocumentsValues) {
    const std::string key = runScript("string id = docId(); string name = docScriptName();"
                                      "string e = ed(); rsAddParam(id); rsAddParam(name);"
                                      "rsAddParam(e); rsAddParam(\"m\", KTR(\"$KTR$hello\"));"
                                      "print(\"a\", 1, \"b\"); pause();");
    ASSERT_TRUE(app.reported.empty()) << app.reported[0];
    kdoc::cDocument& doc = document(key);
    EXPECT_EQ(resourceText(key, "id"), text(doc.uniqueId()));
    EXPECT_EQ(resourceText(key, "name"), "My Chip");
    EXPECT_EQ(resourceText(key, "e"), text(journal.address().toString()));
    ksl::cAbstractObject& message = resource(key, "m");
    EXPECT_EQ(text(message.type().name()), "message");
    EXPECT_EQ(text(ksl::cBITMessage::message(message).key()), "$KTR$hello");
}

// docText renders a message in the application's language, with its values, so that a
// reason bound into another message reads in that language too.
TEST_F(cDocMgrKSLBindingTest, DocTextRendersAMessageInTheApplicationsLanguage) {
    app.liLocale().translator().addTranslation("Failed at %where%.",
                                               kucs::cString("Fehler bei %where%."));
    const std::string key = runScript("message m = KTR(\"Failed at %where%.\"); m << \"0x10\";"
                                      "string t = docText(m); rsAddParam(t); pause();");
    app.liLocale().translator().clear();
    ASSERT_TRUE(app.reported.empty()) << app.reported[0];
    EXPECT_EQ(resourceText(key, "t"), "Fehler bei 0x10.");
}

TEST_F(cDocMgrKSLBindingTest, PrintJoinsItsArgumentsIntoOneDebugLine) {
    kovtest::cCaptureDebugOut debug;
    runScript("print(\"a\", 1, \"b\"); pause();");
    EXPECT_TRUE(debug.contains("a1b\n")) << debug.text;
}

TEST_F(cDocMgrKSLBindingTest, BothCrc16ChecksumsOfAFileAreEqual) {
    std::filesystem::create_directories(dir.path("db/dn.CHIP"));
    std::ofstream(dir.path("db/dn.CHIP/a.bin")) << "123456789";
    const std::string key =
        create("db/dn.CHIP/dev.ksl", "rsAddFile(\"f\", \"a.bin\"); int c1 = rsCheckSumCRC16(\"f\");"
                                     "int c2 = rsCheckSumProviderModule(\"f\"); rsAddParam(c1);"
                                     "rsAddParam(c2); pause();");
    run();
    ASSERT_TRUE(app.reported.empty()) << app.reported[0];
    EXPECT_EQ(resourceText(key, "c1"), "47933"); // 0xBB3D
    EXPECT_EQ(resourceText(key, "c2"), "47933");
}

TEST_F(cDocMgrKSLBindingTest, IoctlUpdatesOnlyArgumentsWhoseLabelTheReplyHolds) {
    struct cCase {
        const char* name;
        cByteArray answer;
        const char* a;
    };
    const cCase cases[] = {
        {"label a", reply({{"a", 42}, {"b", 7}}), "42"},
        {"no label a", reply({{"b", 7}}), "1"},
        {"reply left empty: the request comes back", cByteArray(), "1"},
    };
    for (const cCase& c : cases) {
        SCOPED_TRACE(c.name);
        device.reply = c.answer;
        const std::string key = runScript("int a = 1; int b = 2; algoIOCTL(\"getInfo\", a, 3);"
                                          "rsAddParam(a); rsAddParam(b); pause();");
        ASSERT_TRUE(app.reported.empty()) << app.reported[0];
        EXPECT_EQ(resourceText(key, "a"), c.a);
        EXPECT_EQ(resourceText(key, "b"), "2");
        EXPECT_EQ(device.calls.back(), "ioctl " + text(document(key).uniqueId()) + " getInfo");
        comp.closeDocument(kucs::cString(key.c_str()));
    }
}

TEST_F(cDocMgrKSLBindingTest, IoctlSendsTheDataArgumentsUnderTheirNames) {
    const std::string key = runScript("int a = 1; algoIOCTL(\"getInfo\", a); pause();");
    ASSERT_TRUE(app.reported.empty()) << app.reported[0];
    EXPECT_EQ(text(device.request), text(reply({{"a", 1}})));
}

TEST_F(cDocMgrKSLBindingTest, AResourceFileOutsideTheDocumentsFoldersIsRefused) {
    std::filesystem::create_directories(dir.path("db/dn.CHIP"));
    std::ofstream(dir.path("secret.bin")) << "secret";
    std::filesystem::create_symlink(dir.path("secret.bin"), dir.path("db/dn.CHIP/link.bin"));
    const std::string names[] = {dir.path("secret.bin"), "../../secret.bin", "link.bin"};
    for (const std::string& name : names) {
        SCOPED_TRACE(name);
        app.reported.clear();
        create("db/dn.CHIP/dev.ksl",
               "rsAddFile(\"f\", \"" + name + "\"); int c = rsCheckSumCRC16(\"f\"); pause();");
        run();
        ASSERT_EQ(app.reported.size(), 1u);
        EXPECT_NE(app.reported[0].find("Resource file \"" + name +
                                       "\" of resource \"f\" lies outside the document's folders!"),
                  std::string::npos)
            << app.reported[0];
    }
}

TEST_F(cDocMgrKSLBindingTest, OnlyTheActionCancelOfAllOrResourceHandlerCancelsTransfers) {
    struct cCase {
        const char* which;
        const char* action;
        std::size_t parts;
    };
    const cCase cases[] = {
        {"all", "cancel", 0},           {"ResourceHandler", "cancel", 0}, {"all", "Cancel", 1},
        {"ResourceHandler", "stop", 1}, {"other", "cancel", 1},
    };
    for (const cCase& c : cases) {
        SCOPED_TRACE(std::string(c.which) + " " + c.action);
        const std::string key =
            runScript("void rsTransmissionCompleted(string id, string type, int tid) {}"
                      "ctrlDocumentTasks(\"all\", \"cancel\"); rsAddParam(\"p\", \"x\"); while "
                      "(true) { pause(); }");
        ASSERT_TRUE(app.reported.empty()) << app.reported[0];
        kdoc::cDocument& doc = document(key);
        device.calls.clear();
        device.sigResourceRequest(doc.uniqueId(), "p", cByteArray());
        doc.ctrlTasks(c.which, c.action);
        run();
        ASSERT_TRUE(app.reported.empty()) << app.reported[0];
        std::size_t parts = 0;
        for (const std::string& call : device.calls)
            parts += call.rfind("edHandleResourceReceive", 0) == 0 ? 1 : 0;
        EXPECT_EQ(parts, c.parts);
        comp.closeDocument(kucs::cString(key.c_str()));
    }
}
