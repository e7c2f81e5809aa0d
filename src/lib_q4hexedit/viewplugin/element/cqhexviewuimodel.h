// cQHexViewUIModel: the command model "HexEdit" of a hex view: organization, go-to, select and
// unmap nodes that the view's popup menu, its go-to dialog (Ctrl+G) and other forms drive.
#pragma once

#include "kov_core/rmi/cconnectable.h"
#include "kov_core/rmi/pivoid.h"
#include "kov_core/std/tautoptr.h"
#include "mva2/kov_mva/model/cdmdatamodel.h"
#include "mva2/kov_mva/model/crangemodelproperties.h"
#include "mva2/kov_mva/model/tgenericnode.h"

#include <cstdint>

class cAbstractDataViewLayout;
class cQHexViewElementWidget;

/// Owns the model "HexEdit" and its nodes; borrows the element widget it serves, which
/// outlives it. Each node's handler runs whenever the node is submitted (void nodes: fired).
class cQHexViewUIModel : public krmi::cConnectable {
public:
    /// The model with its nodes, "viewOrganization" at organization; then applies the
    /// organization once.
    cQHexViewUIModel(cQHexViewElementWidget& widget, std::int64_t organization);
    ~cQHexViewUIModel() override;

    /// The layout template of the current "viewOrganization": 0 "8bit", 1 "16bitLE",
    /// 10 "jedec1"; another value raises "Invalid value for hex edit view organization
    /// (<value>)!".
    [[nodiscard]] kstd::tAutoPtr<cAbstractDataViewLayout> createTemplate();
    [[nodiscard]] kmva::cDMDataModel& model() noexcept { return mModel; }

    using tVoidNode = kmva::tGenericNode<piVoid, kmva::cBasicModelProperties>;
    using tBoolNode = kmva::tGenericNode<bool, kmva::cBasicModelProperties>;
    using tIntNode = kmva::tGenericNode<std::int64_t, kmva::cRangeModelProperties>;

    [[nodiscard]] tIntNode& viewOrganization() noexcept { return mViewOrganization; }
    /// "gotoAddress": the cell to move the cursor to (no further than the buffer's last).
    [[nodiscard]] tIntNode& gotoAddress() noexcept { return mGotoAddress; }
    /// "goto": opens the go-to dialog (cQHexGotoDialog) on the buffer's range.
    [[nodiscard]] tVoidNode& gotoNode() noexcept { return mGoto; }

private:
    piVoid sltSelectAll();
    piVoid sltUnmapAll();
    piVoid sltUnmapSelection();
    piVoid sltOrgChanged();
    piVoid sltDynamicLayout();
    piVoid sltGoto();
    piVoid sltGotoAddress();
    piVoid sltGotoZero();
    piVoid sltGotoFirstMapped();
    piVoid sltGotoLastMapped();

    cQHexViewElementWidget& mWidget;
    kmva::cDMDataModel mModel;
    tVoidNode mSelectAll;
    tVoidNode mUnmapAll;
    tVoidNode mUnmapSelection;
    tIntNode mViewOrganization;
    tBoolNode mDynamicLayout;
    tVoidNode mGoto;
    tIntNode mGotoAddress;
    tVoidNode mGotoZero;
    tVoidNode mGotoFirstMapped;
    tVoidNode mGotoLastMapped;
};
