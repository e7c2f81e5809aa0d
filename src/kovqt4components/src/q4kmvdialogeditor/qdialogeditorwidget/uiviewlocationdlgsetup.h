// uiViewLocationDlgSetup: the controls of the view location dialog, set up on the dialog the
// way a generated user interface is.
#pragma once

class QHBoxLayout;
class QLabel;
class QLineEdit;
class QToolButton;
class QWidget;

/// Pointers to the controls (named like their Qt object names), owned by the dialog they are
/// set up on; null before setupUi.
class uiViewLocationDlgSetup {
public:
    /// Builds the controls and layouts on dialog, sized 288 x 43, with their texts.
    void setupUi(QWidget& dialog);
    /// Sets the texts through Qt's translation, context "uiViewLocationDlgSetup".
    void retranslateUi(QWidget& dialog);

    QHBoxLayout* hboxLayout = nullptr;
    QHBoxLayout* hboxLayout1 = nullptr;
    QLabel* label_5 = nullptr;
    QLineEdit* mpTxtModelParameterAndElement = nullptr;
    QToolButton* mpBtSet = nullptr;
};
