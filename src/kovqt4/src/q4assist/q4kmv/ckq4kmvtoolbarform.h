// cKQ4KMVToolBarForm: the form of a tool bar that the Qt data-view manager handed to the
// place that accepted it.
#pragma once

#include "kov_core/std/tsharedobject.h"
#include "mva2/kov_mva/view/cdvformbase.h"

class QToolBar;

/// Shares the tool bar; when the form drops the last handle the tool bar is deleted. Main
/// thread only.
class cKQ4KMVToolBarForm : public kmva::cDVFormBase {
public:
    /// No tool bar.
    cKQ4KMVToolBarForm();
    cKQ4KMVToolBarForm(const cKQ4KMVToolBarForm&) = delete;
    cKQ4KMVToolBarForm& operator=(const cKQ4KMVToolBarForm&) = delete;
    ~cKQ4KMVToolBarForm() override;

    void setToolBar(const kstd::tSharedObject<QToolBar>& toolBar);
    [[nodiscard]] const kstd::tSharedObject<QToolBar>& toolBar() const noexcept { return mToolBar; }

private:
    kstd::tSharedObject<QToolBar> mToolBar;
};
