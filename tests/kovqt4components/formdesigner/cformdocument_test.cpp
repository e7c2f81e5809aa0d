// The form document: new forms, form files written and read through the XML-Config
// extension (checked with xmllint and xxd), the form type, a load that fails taking over
// nothing, and the editor's collecting slot.
#include "../../support/filefaults.h"
#include "../../support/specialfiles.h"
#include "formdesignertesthelpers.h"
#include "kov_core/std/cruntimeexception.h"
#include "kovqt4/src/q4assist/ckq4appwidget.h"
#include "kovqt4/src/q4assist/q4kmv/ckq4kmvdialogfactory.h"
#include "kovqt4/src/q4assist/qstr.h"
#include "kovqt4components/src/q4kmvdialogeditor/qdialogeditorwidget/celementregistry.h"
#include "kovqt4components/src/q4kmvdialogeditor/qdialogeditorwidget/cformdocument.h"
#include "kovqt4components/src/q4kmvdialogeditor/qdialogeditorwidget/cqkmvformdialog.h"
#include "kovqt4components/src/q4kmvdialogeditor/qdialoglayoutitems/cabstractdialogitemfactory.h"
#include "kovqt4components/src/q4kmvdialogeditor/qdialoglayoutitems/cqdialoglayoutrootitem.h"
#include "mva2/kov_mva/view/cdvimodelproperty.h"
#include "mva2/kov_mva/view/cdviucstringproperty.h"

#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <filesystem>
#include <gtest/gtest.h>
#include <iostream>
#include <string>
#include <vector>

namespace {

using kovformdesignertest::cEnvValue;
using kovformdesignertest::cKindFactory;
using kovformdesignertest::cPinnedClock;
using kovformdesignertest::xmllint;
using tItem = cQAbstractDialogLayoutItem;

/// The tree below item as "Type(Label)[children]".
std::string tree(const tItem& item) {
    std::string text;
    for (const tItem* child : item.children()) {
        text += (text.empty() ? "" : " ") + std::string(child->elementTypeName().c_str());
        if (!child->label().empty())
            text += "(" + std::string(child->label().ascii('?').c_str()) + ")";
        if (!child->children().empty())
            text += "[" + tree(*child) + "]";
    }
    return text;
}

/// A form file of the tests: the header (name, version) and the elements as XML text.
std::string formText(const std::string& name, int vh, int vl, const std::string& elements,
                     bool withAuthor = true) {
    return "<?xml version=\"1.0\" encoding=\"UTF-8\" standalone=\"yes\"?>\n<Form>\n"
           "<FormInfo ContextType=\"FormInfo\"><Type Type=\"AsciiString\">Dialog</Type>"
           "<Name Type=\"AsciiString\">" +
           name + "</Name>" + (withAuthor ? "<Author Type=\"UCString\">Writer</Author>" : "") +
           "<VH Type=\"UInt32\">" + std::to_string(vh) + "</VH><VL Type=\"UInt32\">" +
           std::to_string(vl) +
           "</VL><LastModified Type=\"AsciiString\">1/1/2020-0:0.0</LastModified></FormInfo>\n" +
           elements + "</Form>\n";
}

/// One element record in XML text.
std::string record(const std::string& type, const std::string& content = "") {
    return "<ViewElement ContextType=\"ViewElement\"><Element ContextType=\"" + type + "\">" +
           content + "</Element></ViewElement>";
}

/// A label property in XML text.
std::string labelled(const std::string& label) {
    return "<Label Type=\"AsciiString\">" + label + "</Label>";
}

/// The manager with the linked-in factories, the label leaf and a menu element; a
/// registry, a page and a document; the user "tester", the zone "CET-1" and the clock at
/// 3 January 2011, 9:05:07 local time.
class cFormDocumentTest : public ::testing::Test {
protected:
    cFormDocumentTest() {
        env.mgr.addStaticPlugin(
            kstd::tAutoPtr<cKQ4KMVAbstractMVItemFactory>(new cKindFactory({"Menu", 6, 2, true})));
        registry.reloadFactories();
        cPinnedClock::setUtc(2011, 1, 3, 8, 5, 7);
        page.setClock(&cPinnedClock::clock);
    }

    /// A new element of type under parent (at the end).
    tItem& add(tItem& parent, const char* type) {
        kstd::tAutoPtr<tItem> item = registry.tryFindFactory(type)->createItem(&parent, &env.mgr);
        tItem& added = *item;
        parent.insertChild(nullptr, item);
        return added;
    }
    std::string text(const char* name) {
        return page.findChild<QLineEdit*>(name)->text().toStdString();
    }
    /// Saves the document as name in the folder; returns the path.
    std::string saveAs(const std::string& name) {
        document.setFileName(dir.str(name));
        document.saveDocument();
        return dir.path(name);
    }

    cEnvValue user{"USER", "tester"};
    cPinnedClock zone{"CET-1"};
    kovtest::cTempDir dir;
    kovformtest::cFormEnv env;
    cElementRegistry registry{env.mgr};
    cQKMVFormDialog page{nullptr};
    cFormDocument document{registry, page};
};

TEST_F(cFormDocumentTest, ANewEmptyFormSavesOnlyTheHeader) {
    document.newDocument();
    EXPECT_TRUE(document.fileName().empty());
    const std::string file = saveAs("empty.dlg");
    EXPECT_EQ(xmllint("--noout", file), "");
    EXPECT_EQ(xmllint("--xpath 'name(/*)'", file), "Form");
    const std::pair<const char*, const char*> fields[] = {
        {"Type[@Type=\"AsciiString\"]", "none"},
        {"Name[@Type=\"AsciiString\"]", "Form"},
        {"Author[@Type=\"UCString\"]", "tester"},
        {"VH[@Type=\"UInt32\"]", "0"},
        {"VL[@Type=\"UInt32\"]", "1"},
        {"LastModified[@Type=\"AsciiString\"]", "2011-01-03 09:05:07"},
    };
    for (const auto& [path, value] : fields)
        EXPECT_EQ(xmllint("--xpath 'string(/Form/FormInfo[@ContextType=\"FormInfo\"]/" +
                              std::string(path) + ")'",
                          file),
                  value)
            << path;
    EXPECT_EQ(xmllint("--xpath 'count(/Form/*)'", file), "1");
    EXPECT_EQ(xmllint("--xpath 'count(/Form/FormInfo/*)'", file), "6");
    EXPECT_EQ(kovtest::readFile(file).rfind(
                  "<?xml version=\"1.0\" encoding=\"UTF-8\" standalone=\"yes\"", 0),
              0U);

    cQKMVFormDialog otherPage(nullptr);
    cFormDocument other(registry, otherPage);
    other.loadDocument(dir.str("empty.dlg"), true);
    EXPECT_TRUE(other.root().children().empty());
    EXPECT_EQ(kovtest::utf8(other.fileName()), file);
    EXPECT_EQ(otherPage.findChild<QLineEdit*>("mpTxtType")->text().toStdString(), "none");

    // The dialog builder makes an empty widget of it: the type is not "Dialog".
    const kstd::tAutoPtr<ksa::cAbstractDeserializer> d =
        env.mgr.openForm(dir.str("empty.dlg"), nullptr);
    cKQ4KMVDialogFactory builder(env.mgr, nullptr);
    const kstd::tAutoPtr<cKQ4AppWidget> widget =
        builder.createDialog(nullptr, env.args, *d, nullptr);
    EXPECT_TRUE(widget->findChildren<QWidget*>().isEmpty());
}

TEST_F(cFormDocumentTest, TheTypeFollowsTheFirstElement) {
    const std::pair<const char*, const char*> cases[] = {
        {"Menu", "Menu"}, {"VBox", "Dialog"}, {"ToolBar", "ToolBar"}};
    for (const auto& [element, type] : cases) {
        SCOPED_TRACE(element);
        document.newDocument();
        add(document.root(), element);
        add(document.root(), "HBox");
        EXPECT_EQ(std::string(document.formType().c_str()), type);
        const std::string file = saveAs("typed.dlg");
        EXPECT_EQ(xmllint("--xpath 'string(/Form/FormInfo/Type)'", file), type);
        EXPECT_EQ(text("mpTxtType"), type);
    }
    document.newDocument();
    EXPECT_EQ(std::string(document.formType().c_str()), "");
}

TEST_F(cFormDocumentTest, ANameOutsideAsciiIsWrittenWithQuestionMarks) {
    page.findChild<QLineEdit*>("mpTxtName")->setText(QString::fromUtf8("Gr\u00fc\u00dfe \u4e16"));
    const std::string file = saveAs("name.dlg");
    EXPECT_EQ(xmllint("--xpath 'string(/Form/FormInfo/Name)'", file), "Gr??e ?");
}

TEST_F(cFormDocumentTest, AFormSavedLoadedAndSavedAgainIsTheSame) {
    tItem& box = add(document.root(), "VBox");
    add(box, "Spacer");
    tItem& leaf = add(box, "TestLabel");
    // A text keeps every character: written as a Unicode string, read back whole.
    const QString typed = QString::fromUtf8("Gr\u00f6\u00dfe \u00e4\u00f6\u00fc \u20ac");
    leaf.tryFindProperty("Label")->isString()->setValue(qstr(typed));
    leaf.tryFindProperty("Model")->isModel()->setBinding(kmva::cDMDataModelDescriptor("data", "X"));
    document.root().assignDebugInfo(); // as a preview leaves them
    const std::string first = saveAs("form.dlg");
    const std::string bytes = kovtest::readFile(first);
    EXPECT_EQ(bytes.find("DebugInfo"), std::string::npos);

    document.newDocument();
    document.loadDocument(dir.str("form.dlg"), true);
    ASSERT_EQ(tree(document.root()).rfind("VBox[Spacer TestLabel(", 0), 0U)
        << tree(document.root());
    const cQAbstractDialogLayoutItem* loaded = nullptr;
    for (const cQAbstractDialogLayoutItem* const child :
         (*document.root().children().begin())->children())
        loaded = child;
    ASSERT_NE(loaded, nullptr);
    EXPECT_EQ(qstr(loaded->label()), typed);
    EXPECT_EQ(text("mpTxtType"), "Dialog");
    const std::string second = saveAs("again.dlg");
    EXPECT_EQ(kovtest::readFile(second), bytes);

    EXPECT_EQ(xmllint("--noout", second), "");
    EXPECT_EQ(xmllint("--xpath 'string(/Form/FormInfo/VH[@Type=\"UInt32\"])'", second), "0");
    const std::string element = "/Form/ViewElement[@ContextType=\"ViewElement\"]/"
                                "Element[@ContextType=\"VBox\"]/ViewElement";
    EXPECT_EQ(xmllint("--xpath 'count(" + element + ")'", second), "2");
    EXPECT_EQ(
        xmllint("--xpath 'count(" + element + "[1]/Element[@ContextType=\"Spacer\"])'", second),
        "1");
    const std::string label = element + "[2]/Element[@ContextType=\"TestLabel\"]";
    EXPECT_EQ(xmllint("--xpath 'string(" + label + "/Label[@Type=\"UCString\"])'", second),
              typed.toStdString());
    EXPECT_EQ(xmllint("--xpath 'string(" + label +
                          "/Model[@ContextType=\"Section\"]/ModelParam[@Type=\"AsciiString\"])'",
                      second),
              "data");
    EXPECT_EQ(xmllint("--xpath 'string(" + label + "/Model/Element)'", second), "X");
}

// Each element keeps its name ("DebugInfo", its widget's object name at run time) through
// load, an edit, a preview and save; an element without one gets none.
TEST_F(cFormDocumentTest, EveryElementKeepsItsNameThroughLoadAndSave) {
    const auto named = [](const std::string& name) {
        return name.empty() ? std::string()
                            : "<DebugInfo Type=\"AsciiString\">" + name + "</DebugInfo>";
    };
    kovtest::writeFile(
        dir.path("named.xui"),
        formText("Named", 1, 0,
                 record("VBox", named("box") +
                                    record("TestLabel", named("question") + labelled("Q")) +
                                    record("Spacer", named("gap")) +
                                    record("TestLabel", labelled("plain")))));
    document.loadDocument(dir.str("named.xui"), true);
    std::vector<std::string> names;
    const tItem& box = **document.root().children().begin();
    names.emplace_back(box.name().c_str());
    for (const tItem* const child : box.children())
        names.emplace_back(child->name().c_str());
    EXPECT_EQ(names, (std::vector<std::string>{"box", "question", "gap", ""}));
    (*box.children().begin())
        ->tryFindProperty("Label")
        ->isString()
        ->setValue(kucs::cString("Changed"));
    document.root().assignDebugInfo(); // as a preview leaves them
    const std::string file = saveAs("named.xui");
    EXPECT_EQ(xmllint("--xpath 'count(//DebugInfo)'", file), "3");
    const std::string element = "/Form/ViewElement/Element[@ContextType=\"VBox\"]";
    const std::pair<std::string, const char*> expected[] = {
        {element + "/DebugInfo", "box"},
        {element + "/ViewElement[1]/Element/DebugInfo[@Type=\"AsciiString\"]", "question"},
        {element + "/ViewElement[2]/Element/DebugInfo", "gap"},
        {element + "/ViewElement[1]/Element/Label", "Changed"}};
    for (const auto& [path, value] : expected)
        EXPECT_EQ(xmllint("--xpath 'string(" + path + ")'", file), value) << path;
}

// A save that fails shows no new stamp and no new version: the page keeps what the file on
// disk holds, and the next save that succeeds applies the pending mark once.
TEST_F(cFormDocumentTest, ASaveThatFailsStampsNothing) {
    add(document.root(), "VBox");
    page.findChild<QPushButton*>("mpBtVersionMinor")->click();
    document.setFileName(dir.str("missing/form.dlg"));
    EXPECT_THROW(document.saveDocument(), kstd::cAbstractException);
    EXPECT_EQ(text("mpTxtLastEdited"), "-");
    EXPECT_EQ(text("mpTxtVersion"), "0.1");
    EXPECT_FALSE(page.findChild<QPushButton*>("mpBtVersionMinor")->isEnabled())
        << "the mark stays pending";
    const std::string file = saveAs("form.dlg");
    EXPECT_EQ(text("mpTxtLastEdited"), "2011-01-03 09:05:07");
    EXPECT_EQ(text("mpTxtVersion"), "0.2");
    EXPECT_EQ(xmllint("--xpath 'string(/Form/FormInfo/VL)'", file), "2");
}

TEST_F(cFormDocumentTest, UnknownElementsAreLeftOutOfALoadedFile) {
    kovtest::writeFile(
        dir.path("unknown.xui"),
        formText("Mixed", 1, 2,
                 record("VBox", record("Unknown", record("TestLabel", labelled("lost"))) +
                                    record("TestLabel", labelled("kept")))));
    document.loadDocument(dir.str("unknown.xui"), true);
    EXPECT_EQ(tree(document.root()), "VBox[TestLabel(kept)]");
    EXPECT_EQ(text("mpTxtName"), "Mixed");
    EXPECT_EQ(text("mpTxtVersion"), "1.2");
}

TEST_F(cFormDocumentTest, AFailedLoadTakesOverNothing) {
    kovtest::writeFile(dir.path("a.dlg"), formText("A", 2, 3, record("HBox", record("Spacer"))));
    document.loadDocument(dir.str("a.dlg"), true);
    page.findChild<QLineEdit*>("mpTxtAutor")->setText("Editor");
    const tItem* const root = &document.root();
    struct cCase {
        const char* what;
        const char* file;
        std::string content;
        bool tolerant;
    };
    const cCase cases[] = {
        {"an unknown element, strict", "b.dlg",
         formText("B", 7, 8, record("VBox", record("Unknown"))), false},
        {"a header without Author", "c.dlg", formText("C", 7, 8, record("VBox"), false), true},
        {"a broken document", "d.dlg", formText("D", 7, 8, record("VBox")).substr(0, 200), true},
        {"no file", "missing.dlg", "", true},
    };
    for (const cCase& c : cases) {
        SCOPED_TRACE(c.what);
        if (!c.content.empty())
            kovtest::writeFile(dir.path(c.file), c.content);
        EXPECT_THROW(document.loadDocument(dir.str(c.file), c.tolerant), kstd::cAbstractException);
        EXPECT_EQ(&document.root(), root);
        EXPECT_EQ(tree(document.root()), "HBox[Spacer]");
        EXPECT_EQ(kovtest::utf8(document.fileName()), dir.path("a.dlg"));
        EXPECT_EQ(text("mpTxtName"), "A");
        EXPECT_EQ(text("mpTxtAutor"), "Editor");
        EXPECT_EQ(text("mpTxtVersion"), "2.3");
    }
    document.saveDocument();
    const std::string file = dir.path("a.dlg");
    EXPECT_EQ(xmllint("--xpath 'string(/Form/FormInfo/VH)'", file), "2");
    EXPECT_EQ(xmllint("--xpath 'string(/Form/FormInfo/VL)'", file), "3");
    EXPECT_EQ(xmllint("--xpath 'string(/Form/FormInfo/Author)'", file), "Editor");
}

// A file that is no form names the file and says so: an Intel HEX image and XML cut short
// (the line that is no XML, in words: none of the parser's codes), and XML of another kind
// (a window layout, settings).
TEST_F(cFormDocumentTest, AFileThatIsNoFormSaysSoAndNamesIt) {
    struct cCase {
        const char* name;
        const char* content;
        const char* cause; ///< in the chain; null: none
    } const cases[] = {
        {"image.hex", ":10000000000102030405060708090A0B0C0D0E0F78\n:00000001FF\n",
         ": line 1 is no valid XML."},
        {"cut.xui", "<?xml version=\"1.0\"?>\n<Form>\n  <FormInfo ContextType=\"FormInfo\">\n\n",
         ": line 3 is no valid XML."},
        {"window.xml",
         "<?xml version=\"1.0\"?>\n<Window>\n  <Geometry Type=\"AsciiString\">AdnQ</Geometry>\n"
         "</Window>\n",
         nullptr},
        {"settings.xml",
         "<?xml version=\"1.0\"?>\n<Settings>\n  <DMSettings ContextType=\"Section\">\n"
         "    <AutoSaveSettings Type=\"Bool\">true</AutoSaveSettings>\n  </DMSettings>\n"
         "</Settings>\n",
         nullptr},
    };
    for (const cCase& c : cases) {
        SCOPED_TRACE(c.name);
        kovtest::writeFile(dir.path(c.name), c.content);
        try {
            document.loadDocument(dir.str(c.name), true);
            ADD_FAILURE() << "no exception";
        } catch (const kstd::cRuntimeException& e) {
            const std::string text = kovformdesignertest::chain(e);
            EXPECT_EQ(text.rfind(dir.path(c.name) + " is not a form file", 0), 0U) << text;
            EXPECT_EQ(text.find("ERROR"), std::string::npos) << text;
            EXPECT_EQ(text.find("Error"), std::string::npos) << text;
            if (c.cause != nullptr) {
                EXPECT_NE(text.find(c.cause), std::string::npos) << text;
            }
        }
        EXPECT_TRUE(document.fileName().empty());
        EXPECT_EQ(kovtest::readFile(dir.path(c.name)), c.content);
    }
}

TEST_F(cFormDocumentTest, AFileWithoutHeaderKeepsTheVersion) {
    page.findChild<QPushButton*>("mpBtVersionMajor")->click();
    (void)saveAs("first.dlg"); // 1.1
    kovtest::writeFile(dir.path("bare.xui"),
                       "<?xml version=\"1.0\"?>\n<Form>" + record("VBox") + "</Form>\n");
    document.loadDocument(dir.str("bare.xui"), true);
    EXPECT_EQ(tree(document.root()), "VBox");
    EXPECT_EQ(text("mpTxtName"), "unknown");
    EXPECT_EQ(text("mpTxtVersion"), "-");
    EXPECT_EQ(text("mpTxtType"), "Dialog");
    document.saveDocument();
    EXPECT_EQ(xmllint("--xpath 'string(/Form/FormInfo/VH)'", dir.path("bare.xui")), "1");
    EXPECT_EQ(xmllint("--xpath 'string(/Form/FormInfo/Name)'", dir.path("bare.xui")), "unknown");
}

TEST_F(cFormDocumentTest, TheEditorsCollectingSlotAddsNoText) {
    add(add(document.root(), "VBox"), "TestLabel");
    page.updateTranslationList();
    const std::string file = dir.path("form.ftr");
    page.createTranslationTemplate(dir.str("form.ftr"));
    const std::string head = "//\r\n// Translation file for Form.\r\n// Encoding: UTF-8.\r\n"
                             "// Please make sure you are working with an UTF-8 capable text "
                             "editor!\r\n//\r\n\r\n";
    EXPECT_EQ(kovformdesignertest::xxd(file), kovformdesignertest::hexOf(head));
}

TEST_F(cFormDocumentTest, ASaveThatFailsLeavesTheFile) {
    const std::string file = saveAs("kept.dlg");
    const std::string before = kovtest::readFile(file);
    add(document.root(), "VBox");
    page.findChild<QLineEdit*>("mpTxtName")->setText(QString::fromUtf8("bad\x01name"));
    EXPECT_THROW(document.saveDocument(), kstd::cAbstractException);
    EXPECT_EQ(kovtest::readFile(file), before);
    document.setFileName(dir.str(""));
    page.findChild<QLineEdit*>("mpTxtName")->setText("good");
    EXPECT_THROW(document.saveDocument(), kstd::cAbstractException);
}

// Every fault of the file layer's table while a form is saved: the old form stays and the
// failure names the file and the system's reason, or the new form is there whole.
TEST_F(cFormDocumentTest, EveryFileFaultKeepsTheOldFormAndNamesItAndTheReason) {
    const std::string file = saveAs("faults.dlg");
    const std::string old = kovtest::readFile(file);
    add(document.root(), "VBox");
    kovtest::runFaultTable(
        file, old,
        [&] {
            try {
                document.saveDocument();
            } catch (const kstd::cAbstractException& e) {
                kucs::cString reported;
                e.createMessage(reported, kucs::cString(" "), 1, nullptr);
                return std::string(reported.ascii('?').c_str());
            }
            return std::string();
        },
        [](const std::string& form) { return form.find("VBox") != std::string::npos; });
}

// A form file that is a device or a FIFO, or that links to one or to another user's file,
// is not replaced.
TEST_F(cFormDocumentTest, DevicesFifosAndLinksToOtherUsersFilesAreNotReplaced) {
    add(document.root(), "VBox");
    const std::string file = dir.path("target.dlg");
    kovtest::expectSavesRefused(file, [&](const kovtest::cSpecialCase&) {
        document.setFileName(dir.str("target.dlg"));
        try {
            document.saveDocument();
            ADD_FAILURE() << "saved";
        } catch (const kstd::cAbstractException& e) {
            EXPECT_NE(kovtest::historyText(e).find("Unable to write to file \"" + file + "\"!"),
                      std::string::npos)
                << kovtest::historyText(e);
        }
    });
}

} // namespace
