// uiDialogFormDlgSetup: the controls of the form information page, set up on the page the
// way a generated user interface is.
#pragma once

class QGridLayout;
class QGroupBox;
class QHBoxLayout;
class QLabel;
class QLineEdit;
class QPushButton;
class QTreeWidget;
class QVBoxLayout;
class QWidget;

/// Pointers to the controls (named like their Qt object names), owned by the page they are
/// set up on; null before setupUi.
class uiDialogFormDlgSetup {
public:
    /// Builds the controls and layouts on page, sized 558 x 173, with their texts.
    void setupUi(QWidget& page);
    /// Sets the texts through Qt's translation, context "uiDialogFormDlgSetup".
    void retranslateUi(QWidget& page);

    QGridLayout* gridLayout = nullptr;
    QGroupBox* groupBox_2 = nullptr;
    QGridLayout* gridLayout2 = nullptr;
    QVBoxLayout* vboxLayout = nullptr;
    QLabel* label_5 = nullptr;
    QLabel* label = nullptr;
    QLabel* label_2 = nullptr;
    QLabel* label_3 = nullptr;
    QLabel* label_4 = nullptr;
    QVBoxLayout* vboxLayout1 = nullptr;
    QLineEdit* mpTxtType = nullptr;
    QLineEdit* mpTxtName = nullptr;
    QLineEdit* mpTxtAutor = nullptr;
    QLineEdit* mpTxtVersion = nullptr;
    QLineEdit* mpTxtLastEdited = nullptr;
    QHBoxLayout* hboxLayout = nullptr;
    QPushButton* mpBtVersionMajor = nullptr;
    QPushButton* mpBtVersionMinor = nullptr;
    QGroupBox* groupBox = nullptr;
    QGridLayout* gridLayout1 = nullptr;
    QTreeWidget* mpLstTranslations = nullptr;
    QPushButton* mpBtUpdateTranslationList = nullptr;
    QPushButton* mpBtCreateTemplate = nullptr;
};
