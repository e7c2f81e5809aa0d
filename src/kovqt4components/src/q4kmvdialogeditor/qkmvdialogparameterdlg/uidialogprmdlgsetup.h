// uiDialogPrmDlgSetup: the controls of the form parameter dialog, set up on the dialog the
// way a generated user interface is.
#pragma once

class QHBoxLayout;
class QLabel;
class QLineEdit;
class QPushButton;
class QTreeWidget;
class QVBoxLayout;
class QWidget;

/// Pointers to the controls (named like their Qt object names), owned by the dialog they are
/// set up on; null before setupUi.
class uiDialogPrmDlgSetup {
public:
    /// Builds the controls and layouts on dialog, sized 424 x 164, with their texts.
    void setupUi(QWidget& dialog);
    /// Sets the texts through Qt's translation, context "uiDialogPrmDlgSetup".
    void retranslateUi(QWidget& dialog);

    QVBoxLayout* vboxLayout = nullptr;
    QTreeWidget* mpLstParamters = nullptr;
    QHBoxLayout* hboxLayout = nullptr;
    QLabel* label = nullptr;
    QLineEdit* mpTxtParameter = nullptr;
    QPushButton* mpBtNew = nullptr;
    QPushButton* mpBtRemove = nullptr;
    QPushButton* mpBtAssign = nullptr;
};
