// The view location dialog: the typed location checked and reported with the key, the
// warnings for incomplete locations, and locations set from outside shown with and without
// a report.
#include "datamodeltesthelpers.h"
#include "kov_core/rmi/tdirectlocalslotcall.h"
#include "kovqt4components/src/q4kmvdialogeditor/qdialogeditorwidget/cqmvviewlocationdialog.h"

#include <QLineEdit>
#include <QTest>
#include <QToolButton>
#include <gtest/gtest.h>

namespace {

using kovmodelwintest::cMessageBoxCatcher;

/// Records the dialog's reports as "key|parameter|element" and counts its second signal.
class cLocationRecorder : public krmi::cConnectable {
public:
    explicit cLocationRecorder(cQMVViewLocationDialog& dialog) {
        dialog.sigLocationChanged.connect(krmi::slotCall(*this, &cLocationRecorder::sltLocation),
                                          1);
        dialog.sigChanged.connect(krmi::slotCall(*this, &cLocationRecorder::sltChanged), 1);
    }
    piVoid sltLocation(const kstd::cAsciiString& key, const kmva::cDMDataModelDescriptor& desc) {
        reports.push_back(std::string(key.c_str()) + "|" + desc.parameterName().c_str() + "|" +
                          desc.elementName().c_str());
        return {};
    }
    piVoid sltChanged() {
        ++changes;
        return {};
    }

    std::vector<std::string> reports;
    int changes = 0;
};

class cQMVViewLocationDialogTest : public ::testing::Test {
protected:
    /// Types text into the field and presses Set.
    void apply(const QString& text) {
        field().setText(text);
        dialog.findChild<QToolButton*>("mpBtSet")->click();
    }
    QLineEdit& field() { return *dialog.findChild<QLineEdit*>("mpTxtModelParameterAndElement"); }

    kovformtest::cFormEnv env{false};
    cQMVViewLocationDialog dialog{nullptr, env.mgr, env.args};
    cLocationRecorder recorder{dialog};
};

TEST_F(cQMVViewLocationDialogTest, BuildsItsControls) {
    EXPECT_EQ(dialog.windowTitle().toStdString(), "Location");
    EXPECT_EQ(dialog.findChild<QToolButton*>("mpBtSet")->text().toStdString(), "...");
    EXPECT_EQ(&dialog.argList(), &env.args);
    // uiApplyCustomSettings is the only slot of its own.
    EXPECT_EQ(dialog.metaObject()->methodCount() - QWidget::staticMetaObject.methodCount(), 1);
    EXPECT_EQ(dialog.metaObject()->method(dialog.metaObject()->methodOffset()).name().toStdString(),
              "uiApplyCustomSettings");
}

TEST_F(cQMVViewLocationDialogTest, AnAppliedTextIsReportedWithTheKeyAndNotStored) {
    dialog.setLocation("Model", kmva::cDMDataModelDescriptor("p", "x"));
    apply("a.b");
    EXPECT_EQ(recorder.reports, std::vector<std::string>{"Model|a|b"});
    EXPECT_EQ(recorder.changes, 1);
    EXPECT_EQ(dialog.location(), kmva::cDMDataModelDescriptor("p", "x"));
    EXPECT_EQ(field().text().toStdString(), "a.b");
    // A deeper path stays whole; Return in the field applies as Set does.
    field().setText(QStringLiteral("Doc.Job.State"));
    QTest::keyClick(&field(), Qt::Key_Return);
    EXPECT_EQ(recorder.reports, (std::vector<std::string>{"Model|a|b", "Model|Doc|Job.State"}));
}

TEST_F(cQMVViewLocationDialogTest, AnEmptyTextReportsTheEmptyDescriptor) {
    dialog.setLocation("Model", kmva::cDMDataModelDescriptor("p", "x"));
    apply(QString());
    EXPECT_EQ(recorder.reports, std::vector<std::string>{"Model||"});
}

TEST_F(cQMVViewLocationDialogTest, OtherCharactersThanAsciiBecomeQuestionMarks) {
    apply(QStringLiteral("p\u00e4.n\u20ac"));
    EXPECT_EQ(recorder.reports, std::vector<std::string>{"|p?|n?"});
}

TEST_F(cQMVViewLocationDialogTest, AnIncompleteLocationIsRefusedWithAWarning) {
    struct cCase {
        const char* text;
        const char* warning;
    };
    const cCase cases[] = {
        {"abc", "Empty parameter given!"}, // a bare name has no parameter
        {".b", "Empty parameter given!"},
        {"a.", "Empty path given!"},
    };
    for (const cCase& c : cases) {
        SCOPED_TRACE(c.text);
        cMessageBoxCatcher catcher;
        apply(QString::fromLatin1(c.text));
        ASSERT_EQ(catcher.shown.size(), 1U);
        EXPECT_EQ(catcher.shown[0].title, "Form designer");
        EXPECT_EQ(catcher.shown[0].text,
                  std::string(c.warning) + "\nUse the \"parameter.path\" syntax!");
        EXPECT_EQ(catcher.shown[0].buttons, std::vector<std::string>{"Discard"});
    }
    EXPECT_TRUE(recorder.reports.empty());
    EXPECT_EQ(recorder.changes, 0);
}

TEST_F(cQMVViewLocationDialogTest, ALocationSetFromOutsideIsShownAndReportedOnlyByTheSlot) {
    dialog.setLocation("Model", kmva::cDMDataModelDescriptor("p", "x"));
    EXPECT_EQ(field().text().toStdString(), "p.x");
    EXPECT_EQ(std::string(dialog.key().c_str()), "Model");
    EXPECT_TRUE(recorder.reports.empty());
    (void)dialog.sltSetLocation("Text", "p", "x");
    EXPECT_EQ(field().text().toStdString(), "p.x");
    EXPECT_EQ(recorder.reports, std::vector<std::string>{"Text|p|x"});
    EXPECT_EQ(recorder.changes, 1);
    EXPECT_EQ(dialog.location(), kmva::cDMDataModelDescriptor("p", "x"));
    // An empty part leaves its dot standing; an empty descriptor empties the field.
    dialog.setLocation("Model", kmva::cDMDataModelDescriptor("", "x"));
    EXPECT_EQ(field().text().toStdString(), ".x");
    dialog.setLocation("Model", kmva::cDMDataModelDescriptor());
    EXPECT_TRUE(field().text().isEmpty());
    EXPECT_EQ(recorder.reports.size(), 1U);
}

} // namespace
