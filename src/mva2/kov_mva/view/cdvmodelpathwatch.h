// kmva::cDVModelPathWatch: follows the model (not a node) that a "parameter.path" text names
// through an argument list, and relays the arrival and departure of its sub-models to
// hooks of derived classes.
#pragma once

#include "kov_core/rmi/cconnectable.h"
#include "kov_core/rmi/pivoid.h"
#include "kov_core/std/casciistring.h"

#include <memory>

namespace kmva {

class cDMDataModel;
class cDVAbstractDataViewMgr;
class cDVDataViewArgList;

/// Borrows the argument list and the manager (both must outlive the watch); owns the model
/// watch that holds the resolved model. Unresolved until a lookup finds the model, resolved
/// until that model ends. Every hook does nothing in this class. Main work queue only.
class cDVModelPathWatch : public krmi::cConnectable {
public:
    /// Listens to args' changes and to mgr's sigModelNew; no path, unresolved.
    cDVModelPathWatch(cDVDataViewArgList& args, cDVAbstractDataViewMgr& mgr);
    cDVModelPathWatch(const cDVModelPathWatch&) = delete;
    cDVModelPathWatch& operator=(const cDVModelPathWatch&) = delete;
    /// Drops the model watch; calls no hook.
    ~cDVModelPathWatch() override;

    /// Stores path ("parameter.path") and tries to resolve it; a watch that already holds
    /// its model keeps it.
    void setModelPath(const kstd::cAsciiString& path);
    /// Whether a model is watched.
    [[nodiscard]] bool isValid() const noexcept { return mpModelWatch != nullptr; }
    [[nodiscard]] explicit operator bool() const noexcept { return isValid(); }
    /// notifyNewModel() for every sub-model the watched model has now, in list order.
    /// Without a watched model: kstd::cBugException of a failed assertion.
    void postulateExisting();

protected:
    /// The path has been resolved to model.
    virtual void notifyValid(cDMDataModel& model);
    /// A hook for derived classes; this class never calls it.
    virtual void notifyInvalid();
    /// model is a sub-model of the watched model, new or already present.
    virtual void notifyNewModel(cDMDataModel& model);
    /// model left the watched model, or is the watched model itself, which has ended (the
    /// watch is unresolved again). model must not be used after the call.
    virtual void notifyModelRemoved(const cDMDataModel& model);

private:
    class cModelWatch;

    /// Resolves the path when it is set and no model is watched.
    void check();
    /// Replaces the model watch by one on model.
    void setModelWatch(cDMDataModel& model);

    piVoid sltArgListChanged(const cDVDataViewArgList& list, const kstd::cAsciiString& name);
    piVoid sltModelNew(cDMDataModel& model);
    /// The watched model ends: drops the model watch, then notifyModelRemoved(model).
    piVoid sltModelRemoved(const cDMDataModel& model);

    cDVDataViewArgList& mArgList;
    cDVAbstractDataViewMgr& mViewMgr;
    std::unique_ptr<cModelWatch> mpModelWatch;
    kstd::cAsciiString mModelPath;
    kstd::cAsciiString mParameterName;
};

} // namespace kmva
