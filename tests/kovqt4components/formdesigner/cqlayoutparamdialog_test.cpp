// The layout-parameter dialog: filling its controls from a parameter, the size boxes
// following their check boxes, the limits of the spin boxes, reading the parameter back and
// the dialog's results.
#include "accesskeys.h"
#include "kovqt4components/src/q4kmvdialogeditor/qkmvdialogparameterdlg/cqlayoutparamdialog.h"
#include "propertywidgettesthelpers.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QPushButton>
#include <QSpinBox>

namespace {

using kmva::cDVLayoutParameter;

TEST(cQLayoutParamDialogTest, ADefaultParameterOpensWithTheStandardControls) {
    cQLayoutParamDialog dialog(nullptr, cDVLayoutParameter());
    const uiLayoutParamDlgSetup& ui = dialog.ui();
    EXPECT_EQ(dialog.windowTitle().toStdString(), "Location");
    EXPECT_EQ(ui.mpLblHoriz->text().toStdString(), "&Horizontal:");
    EXPECT_FALSE(ui.mpCbSetMinimum->isChecked());
    EXPECT_FALSE(ui.mpCbSetMaximum->isChecked());
    EXPECT_FALSE(ui.mpSbMinimum->isEnabled());
    EXPECT_FALSE(ui.mpSbMaximum->isEnabled());
    EXPECT_EQ(ui.mpSbMinimum->value(), 10);
    EXPECT_EQ(ui.mpSbMaximum->value(), 128);
    EXPECT_EQ(ui.mpSbMultiply->value(), 1);
    EXPECT_EQ(ui.mpCbLayout->currentText().toStdString(), "Default");
    EXPECT_TRUE(ui.mpBtOk->isDefault());
    EXPECT_TRUE(dialog.layoutParameter().isDefault());
    EXPECT_EQ(std::string(dialog.layoutParameter().toString().c_str()), "Default, 1");
}

TEST(cQLayoutParamDialogTest, EveryModeRoundTripsThroughItsEntry) {
    const char* const entries[] = {"Default", "Minimum", "Minimum Expanding", "Preferred", "Fixed"};
    for (int mode = 0; mode <= 4; ++mode) {
        SCOPED_TRACE(mode);
        cDVLayoutParameter p;
        p.setMode(static_cast<cDVLayoutParameter::LayoutMode>(mode));
        cQLayoutParamDialog dialog(nullptr, p);
        EXPECT_EQ(dialog.ui().mpCbLayout->currentText().toStdString(), entries[mode]);
        EXPECT_EQ(dialog.layoutParameter().mode(), p.mode());
    }
}

TEST(cQLayoutParamDialogTest, TheMinimumCountsOnlyWhileItsBoxIsChecked) {
    cQLayoutParamDialog dialog(nullptr, cDVLayoutParameter());
    const uiLayoutParamDlgSetup& ui = dialog.ui();
    ui.mpCbSetMinimum->click();
    EXPECT_TRUE(ui.mpSbMinimum->isEnabled());
    EXPECT_FALSE(ui.mpSbMaximum->isEnabled());
    ui.mpSbMinimum->setValue(33);
    cDVLayoutParameter p = dialog.layoutParameter();
    EXPECT_TRUE(p.hasMinimum());
    EXPECT_EQ(p.minimum(), 33U);
    EXPECT_FALSE(p.hasMaximum());
    ui.mpCbSetMinimum->click();
    EXPECT_FALSE(ui.mpSbMinimum->isEnabled());
    p = dialog.layoutParameter();
    EXPECT_FALSE(p.hasMinimum());
    EXPECT_TRUE(p.isDefault());
}

TEST(cQLayoutParamDialogTest, AStoredMinimumOfZeroOpensAtZero) {
    cDVLayoutParameter p;
    p.setMinimum(0);
    p.setMaximum(700);
    cQLayoutParamDialog dialog(nullptr, p);
    EXPECT_TRUE(dialog.ui().mpCbSetMinimum->isChecked());
    EXPECT_TRUE(dialog.ui().mpSbMinimum->isEnabled());
    EXPECT_EQ(dialog.ui().mpSbMinimum->value(), 0);
    EXPECT_EQ(dialog.ui().mpSbMaximum->value(), 700);
    const cDVLayoutParameter back = dialog.layoutParameter();
    EXPECT_TRUE(back.hasMinimum());
    EXPECT_EQ(back.minimum(), 0U);
    EXPECT_EQ(back.maximum(), 700U);
}

TEST(cQLayoutParamDialogTest, ValuesOutsideTheBoxesAreLimited) {
    struct cCase {
        std::uint32_t size;
        std::uint32_t multiply;
        std::uint32_t shownSize;
        std::uint32_t shownMultiply;
    };
    const cCase cases[] = {
        {4096, 100, 4096, 100},
        {5000, 0, 4096, 1},            // a stored multiply of 0 shows and returns 1
        {0xffffffffU, 250, 4096, 100}, // beyond int: still the upper bound
    };
    for (const cCase& c : cases) {
        SCOPED_TRACE(c.size);
        cDVLayoutParameter p;
        p.setMinimum(c.size);
        p.setMaximum(c.size);
        p.setMultiply(c.multiply);
        cQLayoutParamDialog dialog(nullptr, p);
        const cDVLayoutParameter back = dialog.layoutParameter();
        EXPECT_EQ(back.minimum(), c.shownSize);
        EXPECT_EQ(back.maximum(), c.shownSize);
        EXPECT_EQ(back.multiply(), c.shownMultiply);
    }
}

TEST(cQLayoutParamDialogTest, OkAcceptsCancelAndClosingReject) {
    struct cCase {
        const char* how;
        int result;
    };
    const cCase cases[] = {
        {"ok", QDialog::Accepted}, {"cancel", QDialog::Rejected}, {"close", QDialog::Rejected}};
    for (const cCase& c : cases) {
        SCOPED_TRACE(c.how);
        cQLayoutParamDialog dialog(nullptr, cDVLayoutParameter());
        const std::string how = c.how;
        kpwtest::whenModal<cQLayoutParamDialog>([how](cQLayoutParamDialog& shown) {
            if (how == "ok")
                QTest::mouseClick(shown.ui().mpBtOk, Qt::LeftButton);
            else if (how == "cancel")
                QTest::mouseClick(shown.ui().mpBtCancel, Qt::LeftButton);
            else
                shown.close();
        });
        EXPECT_EQ(dialog.exec(), c.result);
    }
}

// In English and in German every button and every label of a field has its own access key.
TEST(cQLayoutParamDialogTest, AccessKeysAreWholeAndDistinctInBothLanguages) {
    {
        const cQLayoutParamDialog dialog(nullptr, cDVLayoutParameter());
        EXPECT_EQ(kaccesskeytest::accessKeyFaults(dialog), std::vector<std::string>());
    }
    const kaccesskeytest::cGermanTexts german;
    const cQLayoutParamDialog dialog(nullptr, cDVLayoutParameter());
    EXPECT_EQ(dialog.ui().mpCbSetMinimum->text().toStdString(), "M&inimum setzen");
    EXPECT_EQ(kaccesskeytest::accessKeyFaults(dialog), std::vector<std::string>());
}

} // namespace
