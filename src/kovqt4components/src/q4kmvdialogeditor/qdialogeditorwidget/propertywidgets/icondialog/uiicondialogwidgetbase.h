// uiIconDialogWidgetBase: the controls of the icon dialog, set up on the dialog the way a
// generated user interface is.
#pragma once

class QComboBox;
class QGridLayout;
class QHBoxLayout;
class QLabel;
class QLineEdit;
class QProgressBar;
class QPushButton;
class QTreeWidget;
class QVBoxLayout;
class QWidget;

/// Pointers to the controls (named like their Qt object names), owned by the dialog they are
/// set up on; null before setupUi. The combo boxes and the tree are left empty.
class uiIconDialogWidgetBase {
public:
    /// Builds the controls and layouts on dialog, sized 378 x 358, with their texts.
    void setupUi(QWidget& dialog);
    /// Sets the texts through Qt's translation, context "uiIconDialogWidgetBase".
    void retranslateUi(QWidget& dialog);

    QGridLayout* gridLayout = nullptr;
    QVBoxLayout* vboxLayout1 = nullptr;
    QLabel* label_5 = nullptr;
    QLabel* label_6 = nullptr;
    QVBoxLayout* vboxLayout = nullptr;
    QComboBox* mpCbCategory = nullptr;
    QComboBox* mpCbSize = nullptr;
    QTreeWidget* mpPreviewTree = nullptr;
    QVBoxLayout* vboxLayout2 = nullptr;
    QPushButton* mpBtOk = nullptr;
    QPushButton* mpBtCancel = nullptr;
    QPushButton* mpBtCustom = nullptr;
    QPushButton* mpBtAddTo = nullptr;
    QHBoxLayout* hboxLayout = nullptr;
    QLabel* label_4 = nullptr;
    QLineEdit* mpTxtSearch = nullptr;
    QPushButton* mpBtSearch = nullptr;
    QProgressBar* mpProgress = nullptr;
};
