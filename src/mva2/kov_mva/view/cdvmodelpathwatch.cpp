// kmva::cDVModelPathWatch: resolving the path, the model watch and its relays.
#include "mva2/kov_mva/view/cdvmodelpathwatch.h"

#include "kov_core/kcs/ccomponentaddr.h"
#include "kov_core/rmi/tdirectlocalslotcall.h"
#include "kov_core/std/cstdexceptions.h"
#include "mva2/kov_mva/model/cdmdatamodel.h"
#include "mva2/kov_mva/model/cdmdatamodelwatch.h"
#include "mva2/kov_mva/view/cdvabstractdataviewmgr.h"
#include "mva2/kov_mva/view/cdvdataviewarglist.h"

#include <vector>

namespace kmva {

/// Holds the watched model (borrowed) and relays its sub-model signals to the owner. The
/// owner learns from here when the model ends, also for models without a view manager.
class cDVModelPathWatch::cModelWatch : public krmi::cConnectable {
public:
    cModelWatch(cDVModelPathWatch& owner, cDMDataModel& model) : mOwner(owner), mModel(model) {
        model.sigSubModelRegistered().connect(
            krmi::slotCall(*this, &cModelWatch::sltSubModelRegistered), 1);
        model.sigSubModelRemoved().connect(krmi::slotCall(*this, &cModelWatch::sltSubModelRemoved),
                                           1);
        model.sigDestroyed().connect(krmi::slotCall(*this, &cModelWatch::sltDestroyed), 1);
    }

    [[nodiscard]] cDMDataModel& model() const noexcept { return mModel; }

private:
    piVoid sltSubModelRegistered(cDMDataModel& model) {
        mOwner.notifyNewModel(model);
        return {};
    }
    piVoid sltSubModelRemoved(const cDMDataModel& model) {
        mOwner.notifyModelRemoved(model);
        return {};
    }
    /// Deletes this watch: nothing may touch it afterwards.
    piVoid sltDestroyed(const cDMDataModel& model) { return mOwner.sltModelRemoved(model); }

    cDVModelPathWatch& mOwner;
    cDMDataModel& mModel;
};

cDVModelPathWatch::cDVModelPathWatch(cDVDataViewArgList& args, cDVAbstractDataViewMgr& mgr)
    : mArgList(args), mViewMgr(mgr) {
    using tWatch = cDVModelPathWatch;
    args.sigParameterChanged.connect(krmi::slotCall(*this, &tWatch::sltArgListChanged), 1);
    mgr.sigModelNew.connect(krmi::slotCall(*this, &tWatch::sltModelNew), 1);
}

cDVModelPathWatch::~cDVModelPathWatch() = default;

void cDVModelPathWatch::setModelPath(const kstd::cAsciiString& path) {
    mModelPath = path;
    check();
}

void cDVModelPathWatch::postulateExisting() {
    if (!mpModelWatch)
        kstd::cSTDExceptions::throwAssertionFailed("mpModelWatch != 0", __FILE_NAME__, __LINE__);
    // Hooks may add sub-models or end them, or the watched model itself: walk a snapshot
    // of weak references and stop once the watched model is no longer the same.
    const cDMDataModelWatch watched(mpModelWatch->model());
    const cDMDataModel::tModelList& models = mpModelWatch->model().lstModels();
    std::vector<cDMDataModelWatch> snapshot;
    for (cDMDataModel* model : models)
        snapshot.emplace_back(*model);
    for (cDMDataModelWatch& subModel : snapshot) {
        if (!watched || !mpModelWatch || &mpModelWatch->model() != watched.get())
            return;
        if (cDMDataModel* model = subModel.get())
            notifyNewModel(*model);
    }
}

void cDVModelPathWatch::notifyValid(cDMDataModel&) {}

void cDVModelPathWatch::notifyInvalid() {}

void cDVModelPathWatch::notifyNewModel(cDMDataModel&) {}

void cDVModelPathWatch::notifyModelRemoved(const cDMDataModel&) {}

void cDVModelPathWatch::check() {
    if (mModelPath.empty() || mpModelWatch)
        return;
    cDMDataModel* model =
        mViewMgr.tryFindModel(mModelPath, mArgList, kcs::cComponentAddr(0, 0), &mParameterName);
    if (!model)
        return;
    setModelWatch(*model);
    notifyValid(*model);
    // notifyValid may have ended the model again.
    if (mpModelWatch)
        postulateExisting();
}

void cDVModelPathWatch::setModelWatch(cDMDataModel& model) {
    mpModelWatch = std::make_unique<cModelWatch>(*this, model);
}

piVoid cDVModelPathWatch::sltArgListChanged(const cDVDataViewArgList&,
                                            const kstd::cAsciiString& name) {
    if (name.empty() || name == mParameterName)
        setModelPath(mModelPath);
    return {};
}

piVoid cDVModelPathWatch::sltModelNew(cDMDataModel&) {
    check();
    return {};
}

piVoid cDVModelPathWatch::sltModelRemoved(const cDMDataModel& model) {
    if (!mpModelWatch || &mpModelWatch->model() != &model)
        return {};
    mpModelWatch.reset();
    notifyModelRemoved(model);
    return {};
}

} // namespace kmva
