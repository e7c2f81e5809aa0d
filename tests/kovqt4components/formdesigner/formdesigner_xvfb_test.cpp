// The form information page of a loaded form (and a new one in German) and the property table
// of a label in German, in real windows under Xvfb; screenshots.
#include "../../gui/guitest.h"
#include "../../kov_core/manualmainqueue.h"
#include "accesskeys.h"
#include "formdesignertesthelpers.h"
#include "kov_core/rmi/tdirectlocalslotcall.h"
#include "kovqt4components/src/q4kmvdialogeditor/qdialogeditorwidget/celementregistry.h"
#include "kovqt4components/src/q4kmvdialogeditor/qdialogeditorwidget/cformdocument.h"
#include "kovqt4components/src/q4kmvdialogeditor/qdialogeditorwidget/cqkmvformdialog.h"
#include "kovqt4components/src/q4kmvdialogeditor/qdialogeditorwidget/cqveconnectortreewidget.h"
#include "mva2/kov_mva/view/std/cdvstdlabelviewproperties.h"

#include <QImage>
#include <QLineEdit>
#include <QPushButton>
#include <QTreeWidget>
#include <gtest/gtest.h>

namespace {

/// Adds two texts to every collection, as a slot of a form's elements would.
class cTexts : public krmi::cConnectable {
public:
    piVoid sltCollect(cQKMVFormDialog::tTextList& texts) {
        texts.insert(texts.end(), "$KTR$Connect the device");
        texts.insert(texts.end(), "$KTR$Serial number");
        return {};
    }
};

TEST(FormDesignerXvfb, ShowsTheInformationPageOfALoadedForm) {
    const kovformdesignertest::cEnvValue user("USER", "tester");
    kovtest::cTempDir dir;
    kovtest::writeFile(
        dir.path("connect.xui"),
        "<?xml version=\"1.0\" encoding=\"UTF-8\" standalone=\"yes\"?>\n<Form>\n"
        "<FormInfo ContextType=\"FormInfo\"><Type Type=\"AsciiString\">Dialog</Type>"
        "<Name Type=\"AsciiString\">frmConnect</Name><Author Type=\"UCString\">J\xc3\xbcrgen"
        "</Author><VH Type=\"UInt32\">3</VH><VL Type=\"UInt32\">14</VL>"
        "<LastModified Type=\"AsciiString\">16/5/2009-1:4.24</LastModified></FormInfo>\n"
        "<ViewElement ContextType=\"ViewElement\"><Element ContextType=\"VBox\">"
        "<ViewElement ContextType=\"ViewElement\"><Element ContextType=\"TestLabel\">"
        "<Label Type=\"AsciiString\">Connect</Label></Element></ViewElement>"
        "</Element></ViewElement>\n</Form>\n");
    kovformtest::cFormEnv env;
    cElementRegistry registry(env.mgr);
    registry.reloadFactories();
    cQKMVFormDialog page(nullptr);
    cFormDocument document(registry, page);
    cTexts texts;
    page.sigCollectTranslations.connect(krmi::slotCall(texts, &cTexts::sltCollect), 1);
    document.loadDocument(dir.str("connect.xui"), true);
    page.findChild<QPushButton*>("mpBtVersionMinor")->click();
    page.setWindowTitle("Form information");
    page.show();
    ASSERT_TRUE(kovqttest::waitForWindow(page));
    EXPECT_EQ(page.findChild<QLineEdit*>("mpTxtVersion")->text().toStdString(), "3.14");
    EXPECT_EQ(page.findChild<QLineEdit*>("mpTxtType")->text().toStdString(), "Dialog");
    EXPECT_EQ(page.findChild<QTreeWidget*>("mpLstTranslations")->topLevelItemCount(), 3);
    const QImage shot = kovqttest::grabWindow(page);
    EXPECT_GE(shot.width(), 558);
    EXPECT_TRUE(kovqttest::saveScreenshot(shot, "formdesigner-forminfo"));

    // The page in German, its access keys underlined.
    const kaccesskeytest::cGermanTexts german;
    cQKMVFormDialog germanPage(nullptr);
    germanPage.setWindowTitle("Formularinformation");
    germanPage.show();
    ASSERT_TRUE(kovqttest::waitForWindow(germanPage));
    EXPECT_EQ(kaccesskeytest::accessKeyFaults(germanPage), std::vector<std::string>());
    EXPECT_TRUE(kovqttest::saveScreenshot(kovqttest::grabWindow(germanPage),
                                          "formdesigner-forminfo-german"));
}

TEST(FormDesignerXvfb, ShowsALabelsPropertyTableInGerman) {
    const kovtest::cManualMainQueue queue;
    const kaccesskeytest::cGermanTexts german;
    kmva::cDVStdLabelViewProperties label;
    label.addProperties();
    cQVEConnectorTreeWidget table(nullptr);
    table.setWindowTitle("Eigenschaften");
    table.resize(720, 640);
    table.setProperties(&label);
    table.show();
    ASSERT_TRUE(kovqttest::waitForWindow(table));
    EXPECT_TRUE(kovqttest::saveScreenshot(kovqttest::grabWindow(table),
                                          "formdesigner-propertytable-german"));
    table.setProperties(nullptr);
}

} // namespace
