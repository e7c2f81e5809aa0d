// The form information page: its defaults, the version marks, the header it writes and
// reads, the translation list and the translation templates, driven offscreen.
#include "formdesignertesthelpers.h"
#include "kov_core/rmi/crmiexceptions.h"
#include "kov_core/rmi/tdirectlocalslotcall.h"
#include "kov_core/sa/cdeserializebinary.h"
#include "kov_core/sa/cserializebinary.h"
#include "kov_core/std/cruntimeexception.h"
#include "kovqt4components/src/q4kmvdialogeditor/qdialogeditorwidget/cqkmvformdialog.h"

#include <QApplication>
#include <QFileDialog>
#include <QLabel>
#include <QLineEdit>
#include <QMetaMethod>
#include <QPushButton>
#include <QTimer>
#include <QTreeWidget>
#include <algorithm>
#include <functional>
#include <gtest/gtest.h>
#include <pwd.h>
#include <string>
#include <unistd.h>
#include <vector>

namespace {

using kovformdesignertest::cEnvValue;
using kovformdesignertest::cPinnedClock;
using tTexts = cQKMVFormDialog::tTextList;

/// A collecting slot that appends its texts on every call and counts the calls.
class cCollector : public krmi::cConnectable {
public:
    piVoid sltCollect(tTexts& texts) {
        ++calls;
        for (const std::string& text : append)
            texts.insert(texts.end(), kstd::cAsciiString(text.c_str()));
        return {};
    }

    std::vector<std::string> append;
    int calls = 0;
};

/// The header values as the page writes them, in write order.
struct cWritten {
    std::vector<std::string> labels;
    std::string type;
    std::string name;
    std::string author; // UTF-8
    unsigned int major = 0;
    unsigned int minor = 0;
    std::string lastModified;
};

/// A page in the zone "CET-1" at 3 January 2011, 9:05:07 local time, with the user "tester"
/// and a collector connected.
class cFormDialogTest : public ::testing::Test {
protected:
    cFormDialogTest() {
        cPinnedClock::setUtc(2011, 1, 3, 8, 5, 7);
        page.setClock(&cPinnedClock::clock);
        page.sigCollectTranslations.connect(krmi::slotCall(collector, &cCollector::sltCollect), 1);
    }

    QLineEdit& field(const char* name) {
        auto* const edit = page.findChild<QLineEdit*>(name);
        EXPECT_NE(edit, nullptr) << name;
        return *edit;
    }
    std::string text(const char* name) { return field(name).text().toStdString(); }
    QPushButton& button(const char* name) {
        auto* const found = page.findChild<QPushButton*>(name);
        EXPECT_NE(found, nullptr) << name;
        return *found;
    }
    /// The rows of the translation list.
    std::vector<std::string> rows() {
        std::vector<std::string> out;
        auto* const list = page.findChild<QTreeWidget*>("mpLstTranslations");
        for (int i = 0; i < list->topLevelItemCount(); ++i)
            out.push_back(list->topLevelItem(i)->text(0).toStdString());
        return out;
    }
    /// Writes the header (storeFormInfo) and reads back what was written; a save that
    /// succeeded tells the page so unless failed.
    cWritten save(bool failed = false) {
        ksa::cSerializeBinary s;
        s.setPreferNoLabels(false);
        page.storeFormInfo(s);
        if (!failed)
            page.formInfoSaved();
        kovformtest::tBytes bytes;
        s.swapData(bytes);
        ksa::cDeserializeBinary d = kovformtest::reader(bytes);
        cWritten written;
        d.findLabel("FormInfo");
        ksa::cContext context(d.getContext("FormInfo"));
        while (!d.eoc()) {
            const kstd::cAsciiString label = d.getNextLabelName();
            written.labels.emplace_back(label.c_str());
            d.findLabel(label);
            kstd::cAsciiString ascii;
            if (label == "Author") {
                kucs::cString author;
                d.load(author);
                written.author = kovtest::utf8(author);
            } else if (label == "VH") {
                d.load(written.major);
            } else if (label == "VL") {
                d.load(written.minor);
            } else {
                d.load(ascii);
                (label == "Type"   ? written.type
                 : label == "Name" ? written.name
                                   : written.lastModified) = ascii.c_str();
            }
        }
        context.release();
        return written;
    }

    cEnvValue user{"USER", "tester"};
    cPinnedClock zone{"CET-1"};
    cCollector collector;
    cQKMVFormDialog page{nullptr};
};

TEST_F(cFormDialogTest, ANewPageShowsTheDefaults) {
    EXPECT_EQ(text("mpTxtType"), "none");
    EXPECT_EQ(text("mpTxtName"), "Form");
    EXPECT_EQ(text("mpTxtAutor"), "tester");
    EXPECT_EQ(text("mpTxtVersion"), "0.1");
    EXPECT_EQ(text("mpTxtLastEdited"), "-");
    EXPECT_TRUE(field("mpTxtType").isReadOnly());
    EXPECT_FALSE(field("mpTxtName").isReadOnly());
    EXPECT_FALSE(field("mpTxtVersion").isEnabled());
    EXPECT_FALSE(field("mpTxtLastEdited").isEnabled());
    EXPECT_TRUE(button("mpBtVersionMajor").isEnabled());
    EXPECT_EQ(button("mpBtVersionMajor").text().toStdString(), "Ma&jor version +1 at next save");
    EXPECT_EQ(button("mpBtVersionMinor").text().toStdString(), "M&inor version +1 at next save");
    // The fields' labels, in order.
    std::vector<std::string> labels;
    for (const char* name : {"label_5", "label", "label_2", "label_3"}) {
        const auto* const shown = page.findChild<QLabel*>(name);
        labels.push_back(shown != nullptr ? shown->text().toStdString() : std::string("(none)"));
    }
    EXPECT_EQ(labels, (std::vector<std::string>{"&Type:", "&Name:", "Aut&hor:", "&Version:"}));
    auto* const list = page.findChild<QTreeWidget*>("mpLstTranslations");
    ASSERT_NE(list, nullptr);
    EXPECT_TRUE(list->isHeaderHidden());
    EXPECT_EQ(list->columnCount(), 1);
    EXPECT_TRUE(rows().empty());
    EXPECT_EQ(page.size(), QSize(558, 173));
    EXPECT_EQ(std::string(page.formType().c_str()), "none");
    const cWritten written = save();
    EXPECT_EQ(written.major, 0U);
    EXPECT_EQ(written.minor, 1U);
    EXPECT_EQ(written.type, "none");
    EXPECT_EQ(written.name, "Form");
    EXPECT_EQ(written.author, "tester");
}

TEST_F(cFormDialogTest, WithoutUSERTheAuthorIsTheAccountName) {
    const cEnvValue noUser("USER", nullptr);
    page.resetFormInfo();
    const passwd* const account = ::getpwuid(::geteuid());
    EXPECT_EQ(text("mpTxtAutor"), account != nullptr ? account->pw_name : "unknown");
}

TEST_F(cFormDialogTest, TheMarksRaiseTheVersionOnceAtTheNextSave) {
    struct cCase {
        bool major;
        bool minor;
        unsigned int vh;
        unsigned int vl;
    };
    const cCase cases[] = {
        {false, false, 0, 1}, {true, false, 1, 1}, {false, true, 0, 2}, {true, true, 1, 2}};
    for (const cCase& c : cases) {
        SCOPED_TRACE(std::to_string(c.major) + std::to_string(c.minor));
        page.resetFormInfo();
        if (c.major)
            button("mpBtVersionMajor").click();
        if (c.minor)
            button("mpBtVersionMinor").click();
        EXPECT_EQ(button("mpBtVersionMajor").isEnabled(), !c.major);
        EXPECT_EQ(button("mpBtVersionMinor").isEnabled(), !c.minor);
        EXPECT_EQ(text("mpTxtVersion"), "0.1") << "raised only by the save";
        for (int round = 0; round < 2; ++round) {
            const cWritten written = save();
            EXPECT_EQ(written.major, c.vh);
            EXPECT_EQ(written.minor, c.vl);
            EXPECT_EQ(text("mpTxtVersion"), std::to_string(c.vh) + "." + std::to_string(c.vl));
            EXPECT_TRUE(button("mpBtVersionMajor").isEnabled());
            EXPECT_TRUE(button("mpBtVersionMinor").isEnabled());
        }
    }
}

TEST_F(cFormDialogTest, ANewFormDropsPendingMarks) {
    button("mpBtVersionMajor").click();
    button("mpBtVersionMinor").click();
    page.resetFormInfo();
    EXPECT_TRUE(button("mpBtVersionMajor").isEnabled());
    EXPECT_TRUE(button("mpBtVersionMinor").isEnabled());
    const cWritten written = save();
    EXPECT_EQ(written.major, 0U);
    EXPECT_EQ(written.minor, 1U);
}

TEST_F(cFormDialogTest, TheHeaderHoldsTheFieldsInOrder) {
    page.setFormType("Menu");
    field("mpTxtName").setText(QString::fromUtf8("F\u00f6rm \u20ac"));
    field("mpTxtAutor").setText(QString::fromUtf8("J\u00fcrgen \U0001F600"));
    const cWritten written = save();
    EXPECT_EQ(written.labels,
              (std::vector<std::string>{"Type", "Name", "Author", "VH", "VL", "LastModified"}));
    EXPECT_EQ(written.type, "Menu");
    EXPECT_EQ(written.name, "F?rm ?");
    EXPECT_EQ(written.author, "J\u00fcrgen \U0001F600");
    EXPECT_EQ(written.lastModified, "2011-01-03 09:05:07");
    EXPECT_EQ(text("mpTxtLastEdited"), "2011-01-03 09:05:07");

    cPinnedClock::setUtc(2009, 5, 15, 23, 4, 24); // 16 May, 0:04:24 local time
    EXPECT_EQ(save().lastModified, "2009-05-16 00:04:24");
    cPinnedClock::setUtc(2010, 12, 31, 22, 59, 59);
    EXPECT_EQ(save().lastModified, "2010-12-31 23:59:59");
}

TEST_F(cFormDialogTest, TheFormTypeShowsNoneForEmpty) {
    page.setFormType("Dialog");
    EXPECT_EQ(text("mpTxtType"), "Dialog");
    field("mpTxtType").setText("edited");
    page.setFormType("Dialog");
    EXPECT_EQ(text("mpTxtType"), "edited") << "the same type changes nothing";
    page.setFormType("");
    EXPECT_EQ(text("mpTxtType"), "none");
    EXPECT_EQ(std::string(page.formType().c_str()), "none");
}

/// A binary header with the given labels (a label left out is not written).
kovformtest::tBytes header(const std::vector<std::string>& leaveOut, bool formInfo = true) {
    ksa::cSerializeBinary s;
    s.setPreferNoLabels(false);
    if (formInfo) {
        const auto wanted = [&leaveOut](const char* label) {
            return std::find(leaveOut.begin(), leaveOut.end(), label) == leaveOut.end();
        };
        s.newLabel("FormInfo");
        ksa::cContext info(s.newContext("FormInfo"));
        s.newLabel("Type").store(kstd::cAsciiString("Dialog"));
        if (wanted("Name"))
            s.newLabel("Name").store(kstd::cAsciiString("Loaded"));
        if (wanted("Author"))
            s.newLabel("Author").store(kucs::cString("Someone"));
        if (wanted("VH"))
            s.newLabel("VH").store(7U);
        if (wanted("VL"))
            s.newLabel("VL").store(8U);
        if (wanted("LastModified"))
            s.newLabel("LastModified").store(kstd::cAsciiString("1/2/2003-4:5.6"));
        info.release();
    } else {
        s.newLabel("Other").store(kstd::cAsciiString("x"));
    }
    kovformtest::tBytes bytes;
    s.swapData(bytes);
    return bytes;
}

TEST_F(cFormDialogTest, LoadingShowsTheHeaderAndKeepsTheMarks) {
    page.setFormType("Menu");
    button("mpBtVersionMinor").click();
    const kovformtest::tBytes bytes = header({});
    ksa::cDeserializeBinary d = kovformtest::reader(bytes);
    page.loadFormInfo(d);
    EXPECT_EQ(text("mpTxtName"), "Loaded");
    EXPECT_EQ(text("mpTxtAutor"), "Someone");
    EXPECT_EQ(text("mpTxtVersion"), "7.8");
    EXPECT_EQ(text("mpTxtLastEdited"), "2003-02-01 04:05:06") << "an older stamp, shown anew";
    EXPECT_EQ(text("mpTxtType"), "Menu") << "the type is not read";
    EXPECT_FALSE(button("mpBtVersionMinor").isEnabled());
    const cWritten written = save();
    EXPECT_EQ(written.major, 7U);
    EXPECT_EQ(written.minor, 9U) << "the mark survives the load";
}

TEST_F(cFormDialogTest, AFormWithoutHeaderShowsUnknownAndKeepsTheVersion) {
    button("mpBtVersionMajor").click();
    (void)save(); // 1.1
    const kovformtest::tBytes bytes = header({}, false);
    ksa::cDeserializeBinary d = kovformtest::reader(bytes);
    page.loadFormInfo(d);
    EXPECT_EQ(text("mpTxtName"), "unknown");
    EXPECT_EQ(text("mpTxtAutor"), "unknown");
    EXPECT_EQ(text("mpTxtVersion"), "-");
    EXPECT_EQ(text("mpTxtLastEdited"), "-");
    const cWritten written = save();
    EXPECT_EQ(written.major, 1U);
    EXPECT_EQ(written.minor, 1U);
}

TEST_F(cFormDialogTest, AHeaderWithoutARequiredLabelChangesNothing) {
    field("mpTxtName").setText("Mine");
    button("mpBtVersionMajor").click();
    (void)save(); // 1.1
    for (const char* missing : {"VH", "VL", "LastModified", "Author", "Name"}) {
        SCOPED_TRACE(missing);
        const kovformtest::tBytes bytes = header({missing});
        ksa::cDeserializeBinary d = kovformtest::reader(bytes);
        try {
            page.loadFormInfo(d);
            ADD_FAILURE() << "no exception";
        } catch (const kstd::cAbstractException& e) {
            EXPECT_NE(kovformdesignertest::chain(e).find(missing), std::string::npos)
                << kovformdesignertest::chain(e);
        }
        EXPECT_EQ(text("mpTxtName"), "Mine");
        EXPECT_EQ(text("mpTxtVersion"), "1.1");
        EXPECT_EQ(text("mpTxtLastEdited"), "2011-01-03 09:05:07");
    }
    const cWritten written = save();
    EXPECT_EQ(written.major, 1U) << "no version number was taken over";
    EXPECT_EQ(written.minor, 1U);
}

TEST_F(cFormDialogTest, UpdateListsTheNameAndTheCollectedTexts) {
    page.updateTranslationList();
    EXPECT_EQ(rows(), std::vector<std::string>{"Form"});
    collector.append = {"Hello", "", "Hello"};
    field("mpTxtName").setText(QString::fromUtf8("N\u00e4me"));
    button("mpBtUpdateTranslationList").click();
    EXPECT_EQ(rows(), (std::vector<std::string>{"N?me", "Hello", "Hello"}));
    collector.append.clear();
    field("mpTxtName").setText("");
    page.updateTranslationList();
    EXPECT_TRUE(rows().empty());
    page.resetFormInfo();
    EXPECT_TRUE(rows().empty());
}

TEST(cFormDialogSignalTest, CollectingWithoutASlotFails) {
    cQKMVFormDialog page(nullptr);
    EXPECT_THROW(page.updateTranslationList(), krmi::cUnconnectedSignalException);
}

/// The six header lines of a template for name.
std::string templateHead(const std::string& name) {
    return "//\r\n// Translation file for " + name +
           ".\r\n// Encoding: UTF-8.\r\n// Please make sure you are working with an UTF-8 "
           "capable text editor!\r\n//\r\n\r\n";
}

TEST_F(cFormDialogTest, ATemplateWithoutTextsHoldsTheSixHeaderLines) {
    kovtest::cTempDir dir;
    const std::string file = dir.path("form.ftr");
    page.createTranslationTemplate(dir.str("form.ftr"));
    EXPECT_EQ(kovtest::readFile(file), templateHead("Form"));
    const std::string hex = kovformdesignertest::xxd(file);
    EXPECT_EQ(hex, kovformdesignertest::hexOf(templateHead("Form")));
    EXPECT_EQ(hex.substr(hex.size() - 8), "0d0a0d0a") << "an empty sixth line, then the end";
    EXPECT_EQ(collector.calls, 2) << "the update, then the template's own collection";
}

TEST_F(cFormDialogTest, ATextCollectedTwiceGivesTwoLines) {
    kovtest::cTempDir dir;
    kovtest::writeFile(dir.path("form.ftr"), std::string(4096, 'x') + "\n");
    collector.append = {"Hello", "Hello", ""};
    field("mpTxtName").setText(QString::fromUtf8("\u00dcbersicht"));
    page.createTranslationTemplate(dir.str("form.ftr"));
    const std::string line = "Hello = \" \";\r\n";
    EXPECT_EQ(kovtest::readFile(dir.path("form.ftr")),
              templateHead("?bersicht") + line + line + " = \" \";\r\n");
    const std::string hex = kovformdesignertest::xxd(dir.path("form.ftr"));
    EXPECT_NE(hex.find("48656c6c6f203d202220223b0d0a48656c6c6f203d202220223b0d0a"),
              std::string::npos)
        << hex;
    EXPECT_EQ(rows(), (std::vector<std::string>{"?bersicht", "Hello", "Hello"}));
}

TEST_F(cFormDialogTest, ATemplateThatCannotBeWrittenLeavesTheFileAsItWas) {
    kovtest::cTempDir dir;
    EXPECT_THROW(page.createTranslationTemplate(dir.str("")), kstd::cAbstractException);
    EXPECT_THROW(page.createTranslationTemplate(dir.str("missing/form.ftr")),
                 kstd::cAbstractException);
    EXPECT_EQ(kovtest::readFile(dir.path("missing/form.ftr")), "<missing>");
}

/// Acts on the next modal file dialog once it is up (polled every 10 ms; at most 10 s).
class cFileDialogDriver {
public:
    explicit cFileDialogDriver(std::function<void(QFileDialog&)> act) : mAct(std::move(act)) {
        QObject::connect(&mTimer, &QTimer::timeout, [this] {
            auto* const dialog = qobject_cast<QFileDialog*>(QApplication::activeModalWidget());
            if (dialog != nullptr && dialog->isVisible() && !acted) {
                acted = true;
                title = dialog->windowTitle().toStdString();
                filters = dialog->nameFilters().join(";").toStdString();
                auto* const edit = dialog->findChild<QLineEdit*>("fileNameEdit");
                proposed = edit != nullptr ? edit->text().toStdString() : "<no field>";
                mAct(*dialog);
            } else if (++mTicks > 1000) {
                mTimer.stop();
                if (dialog != nullptr)
                    dialog->reject();
            }
        });
        mTimer.start(10);
    }

    bool acted = false;
    std::string title;
    std::string filters;
    std::string proposed;

private:
    std::function<void(QFileDialog&)> mAct;
    QTimer mTimer;
    int mTicks = 0;
};

TEST_F(cFormDialogTest, CreateTemplateAsksForTheFile) {
    kovtest::cTempDir dir;
    field("mpTxtName").setText("Dlg");
    const std::string file = dir.path("chosen.ftr");
    {
        cFileDialogDriver driver([&file](QFileDialog& dialog) {
            auto* const edit = dialog.findChild<QLineEdit*>("fileNameEdit");
            ASSERT_NE(edit, nullptr);
            edit->setText(QString::fromStdString(file));
            static_cast<QDialog&>(dialog).accept();
        });
        button("mpBtCreateTemplate").click();
        EXPECT_TRUE(driver.acted);
        EXPECT_EQ(driver.title, "Choose a Filename");
        EXPECT_EQ(driver.filters, "Translations (*.ftr)");
        EXPECT_EQ(driver.proposed, "Dlg.ftr");
    }
    EXPECT_EQ(kovtest::readFile(file), templateHead("Dlg"));
    {
        cFileDialogDriver driver([](QFileDialog& dialog) { dialog.reject(); });
        const int calls = collector.calls;
        field("mpTxtName").setText("Other");
        button("mpBtCreateTemplate").click();
        EXPECT_TRUE(driver.acted);
        EXPECT_EQ(collector.calls, calls + 1) << "the list is updated, nothing collected more";
    }
    EXPECT_EQ(kovtest::readFile(file), templateHead("Dlg"));
}

TEST(cFormDialogMetaTest, HasFourSlotsAndCastsToItsConnectableBase) {
    cQKMVFormDialog page(nullptr);
    const QMetaObject* const meta = page.metaObject();
    EXPECT_STREQ(meta->className(), "cQKMVFormDialog");
    std::vector<std::string> own;
    for (int i = meta->methodOffset(); i < meta->methodCount(); ++i) {
        EXPECT_EQ(meta->method(i).methodType(), QMetaMethod::Slot);
        EXPECT_EQ(meta->method(i).access(), QMetaMethod::Private);
        own.emplace_back(meta->method(i).methodSignature().toStdString());
    }
    EXPECT_EQ(own, (std::vector<std::string>{"uiBtMinorChange()", "uiBtMajorChange()",
                                             "uiBtUpdateTranslationList()",
                                             "uiBtCreateTranslationTemplate()"}));
    EXPECT_EQ(page.qt_metacast("krmi::cConnectable"), static_cast<krmi::cConnectable*>(&page));
    EXPECT_EQ(page.qt_metacast("QWidget"), static_cast<QWidget*>(&page));
    EXPECT_EQ(page.qt_metacast("cQKMVFormDialog"), static_cast<void*>(&page));
}

} // namespace
