// kmva::cDVAbstractModelElementView: the base of every form element that shows or edits one
// model node. It resolves its descriptor through its argument list, follows the bound node
// and keeps retrying on the manager's sigSomethingNew while the node does not exist.
#pragma once

#include "kov_core/rmi/cconnectable.h"
#include "kov_core/rmi/pivoid.h"
#include "kov_core/std/casciistring.h"
#include "mva2/kov_mva/model/cdmdatamodeldescriptor.h"
#include "mva2/kov_mva/model/cdmdatamodelwatch.h"
#include "mva2/kov_mva/view/cdvdataviewarglist.h"

namespace kmva {

class cAbstractNodeUI;
class cDMDataModel;
class cDVAbstractDataViewMgr;

/// Owns a copy of its descriptor and an argument list that shares the form's arguments
/// (and passes their change notices on). Borrows the manager, which must outlive the view,
/// and the bound node. The bound node's model is held weakly: it reads as absent once that
/// model has ended.
///
/// Invariant: while a node is bound the view listens to the node's sigInvalid, sigChanged
/// and sigPropertiesChanged and not to the manager's sigSomethingNew; while unbound it
/// listens to sigSomethingNew (retrying the lookup) and to no node. Destroying a view calls
/// none of its virtual operations. Main work queue only.
class cDVAbstractModelElementView : public krmi::cConnectable {
public:
    /// Copies desc, builds an argument list sharing args (cDVDataViewArgList::Shared),
    /// listens to that list's changes and to mgr's sigSomethingNew. Does not look for the
    /// node: the creator calls probe() once the view is ready.
    cDVAbstractModelElementView(const cDMDataModelDescriptor& desc, cDVDataViewArgList& args,
                                cDVAbstractDataViewMgr& mgr);
    cDVAbstractModelElementView(const cDVAbstractModelElementView&) = delete;
    cDVAbstractModelElementView& operator=(const cDVAbstractModelElementView&) = delete;
    /// Calls no virtual operation; every connection ends with the view.
    ~cDVAbstractModelElementView() override;

    /// Looks for the node now (binding, rebinding or unbinding as needed); when the view is
    /// still unbound afterwards, calls nodeInvalid(). Returns whether a node is bound.
    /// Errors of nodeValid() arrive as described at binding (see nodeValid).
    bool probe();

    /// The view's own argument list (shares the arguments given at construction).
    [[nodiscard]] cDVDataViewArgList& argList() noexcept { return mArgList; }
    [[nodiscard]] const cDVDataViewArgList& argList() const noexcept { return mArgList; }
    [[nodiscard]] cDVAbstractDataViewMgr& viewMgr() const noexcept { return mViewMgr; }

    /// The model that holds the bound node. Unbound: kstd::cBugException "Element view is
    /// not connected - no parent model possible!"; bound without a (living) model:
    /// kstd::cBugException "Connected view <node name> has no parent model!".
    [[nodiscard]] cDMDataModel& parentModel();

    /// Bound: the node's submitLater() (one submit on the main work queue); unbound: nothing.
    void submitLater();

protected:
    /// The view has just been bound to node. Throwing kstd::cTypeMissmatchException (the
    /// view cannot show the node's type) fails the binding with kstd::cRuntimeException
    /// "Incompatible model (<node name>)!", which links the expected and the found type;
    /// any other error passes on as it is. Either way the view stays unbound and retries.
    virtual void nodeValid(cAbstractNodeUI& node) = 0;
    /// The view lost its node, or a probe found none.
    virtual void nodeInvalid() = 0;
    /// The bound node's value changed.
    virtual void nodeValueChanged() = 0;
    /// The bound node's properties changed.
    virtual void nodePropertiesChanged() = 0;

private:
    /// Listens to the manager's sigSomethingNew (appending).
    void listenForSomethingNew();
    /// Ends every connection of the view to node's three signals.
    void disconnectNode(cAbstractNodeUI& node);
    /// Binds to node: connects its signals, records node and model, nodeValid(), then
    /// stops listening to sigSomethingNew. On failure the view is left unbound.
    void internalNotifyNodeValid(cAbstractNodeUI& node, cDMDataModel* model);
    /// Unbinds: drops the node's signals, nodeInvalid(), forgets node and model, listens to
    /// sigSomethingNew again.
    void internalNotifyNodeInvalid();

    /// probe().
    piVoid sltSomethingNew();
    /// Looks for the node again when name is empty or the descriptor's parameter name.
    piVoid sltArgListChanged(const cDVDataViewArgList& list, const kstd::cAsciiString& name);
    /// Unbinds when node is the bound node.
    piVoid sltNodeDestroyed(const cAbstractNodeUI& node);
    piVoid sltNodeValueChanged();
    piVoid sltNodePropertiesChanged();

    cDMDataModelDescriptor mDescriptor;
    cDVDataViewArgList mArgList;
    cDVAbstractDataViewMgr& mViewMgr;
    cAbstractNodeUI* mpNode = nullptr;
    cDMDataModelWatch mModel;
};

} // namespace kmva
