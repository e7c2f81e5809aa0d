// uiLayoutParamDlgSetup: the controls of the layout-parameter dialog, set up on the dialog
// the way a generated user interface is.
#pragma once

class QCheckBox;
class QComboBox;
class QGridLayout;
class QGroupBox;
class QHBoxLayout;
class QLabel;
class QPushButton;
class QSpinBox;
class QVBoxLayout;
class QWidget;

/// Pointers to the controls (named like their Qt object names), owned by the dialog they are
/// set up on; null before setupUi.
class uiLayoutParamDlgSetup {
public:
    /// Builds the controls and layouts on dialog, sized 354 x 182, with their texts; the
    /// mode box lists "Default", "Minimum", "Minimum Expanding", "Preferred", "Fixed".
    void setupUi(QWidget& dialog);
    /// Sets the texts through Qt's translation, context "uiLayoutParamDlgSetup".
    void retranslateUi(QWidget& dialog);

    QVBoxLayout* vboxLayout = nullptr;
    QGroupBox* mpGrpLayout = nullptr;
    QVBoxLayout* vboxLayout1 = nullptr;
    QGridLayout* gridLayout = nullptr;
    QLabel* mpLblHoriz = nullptr;
    QComboBox* mpCbLayout = nullptr;
    QCheckBox* mpCbSetMinimum = nullptr;
    QSpinBox* mpSbMinimum = nullptr;
    QCheckBox* mpCbSetMaximum = nullptr;
    QSpinBox* mpSbMaximum = nullptr;
    QLabel* label = nullptr;
    QSpinBox* mpSbMultiply = nullptr;
    QHBoxLayout* hboxLayout = nullptr;
    QPushButton* mpBtCancel = nullptr;
    QPushButton* mpBtOk = nullptr;
};
