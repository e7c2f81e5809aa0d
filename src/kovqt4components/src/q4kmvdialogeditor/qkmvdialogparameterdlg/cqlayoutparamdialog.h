// cQLayoutParamDialog: the modal dialog on which the form editor's property table edits one
// layout parameter (mode, multiply, optional minimum and maximum).
#pragma once

#include "kov_core/rmi/cconnectable.h"
#include "kovqt4components/src/q4kmvdialogeditor/qkmvdialogparameterdlg/uilayoutparamdlgsetup.h"
#include "mva2/kov_mva/view/cdvlayoutparameter.h"

#include <QDialog>

/// Edits a copy of a parameter; the caller reads layoutParameter() after an accepted exec().
/// The size boxes run from 0 to 4096, multiply from 1 to 100: stored values outside are shown
/// and returned limited. The dialog does not know the direction ("Horizontal:" for both).
/// Owns its controls (Qt children). Main thread only.
class cQLayoutParamDialog : public QDialog, public krmi::cConnectable {
    Q_OBJECT

public:
    /// The spin boxes' upper bound for minimum and maximum.
    static constexpr int cSizeLimit = 4096;
    /// The spin box's bounds of multiply.
    static constexpr int cMultiplyMin = 1;
    static constexpr int cMultiplyMax = 100;

    /// Builds the controls on the dialog and fills them from parameter.
    cQLayoutParamDialog(QWidget* parent, const kmva::cDVLayoutParameter& parameter);
    cQLayoutParamDialog(const cQLayoutParamDialog&) = delete;
    cQLayoutParamDialog& operator=(const cQLayoutParamDialog&) = delete;
    ~cQLayoutParamDialog() override;

    /// Fills the controls: the check boxes and the size boxes' enabled state from the
    /// has-flags, the sizes (10 and 128 where a flag is clear), multiply and the mode (an
    /// unknown mode shows "Default").
    void setLayoutParameter(const kmva::cDVLayoutParameter& parameter);
    /// The parameter the controls describe: a minimum or maximum only while its box is
    /// checked.
    [[nodiscard]] kmva::cDVLayoutParameter layoutParameter() const;

    /// The controls.
    [[nodiscard]] const uiLayoutParamDlgSetup& ui() const noexcept { return mUi; }

private Q_SLOTS:
    /// A size box is enabled exactly while its check box is checked (not while filling).
    void uiChanged(int);
    void uiChanged(bool);
    void uiAccept();
    void uiReject();

private:
    void enableSizes();

    uiLayoutParamDlgSetup mUi;
    unsigned int mLoading = 0;
};
