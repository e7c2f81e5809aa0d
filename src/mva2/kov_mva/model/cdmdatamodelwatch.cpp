// kmva::cDMDataModelWatch: the watcher that forgets its model on sigDestroyed.
#include "mva2/kov_mva/model/cdmdatamodelwatch.h"

#include "kov_core/rmi/tdirectlocalslotcall.h"
#include "mva2/kov_mva/model/cdmdatamodel.h"
#include "mva2/kov_mva/shared/cmvaexceptions.h"

namespace kmva {

cDMDataModelWatch::cWatch::cWatch(cDMDataModel& model) : mpModel(&model) {
    model.sigDestroyed().connect(krmi::slotCall(*this, &cWatch::sltDestroyed), 1);
}

cDMDataModelWatch::cWatch::~cWatch() = default;

piVoid cDMDataModelWatch::cWatch::sltDestroyed(const cDMDataModel&) {
    mpModel = nullptr;
    return {};
}

cDMDataModelWatch::cDMDataModelWatch() noexcept = default;

cDMDataModelWatch::cDMDataModelWatch(cDMDataModel& model) { set(model); }

cDMDataModelWatch::cDMDataModelWatch(const cDMDataModelWatch& other) {
    if (cDMDataModel* const model = other.mpWatch ? other.mpWatch->model() : nullptr)
        set(*model);
}

cDMDataModelWatch::~cDMDataModelWatch() { clear(); }

void cDMDataModelWatch::set(cDMDataModel& model) {
    clear();
    mpWatch = std::make_unique<cWatch>(model);
}

cDMDataModelWatch& cDMDataModelWatch::operator=(cDMDataModel& model) {
    set(model);
    return *this;
}

cDMDataModelWatch& cDMDataModelWatch::operator=(const cDMDataModelWatch& other) {
    // Taken before clear(): other may be this watch.
    cDMDataModel* const model = other.mpWatch ? other.mpWatch->model() : nullptr;
    clear();
    if (model)
        set(*model);
    return *this;
}

void cDMDataModelWatch::clear() noexcept { mpWatch.reset(); }

cDMDataModel* cDMDataModelWatch::get() noexcept { return mpWatch ? mpWatch->model() : nullptr; }

const cDMDataModel* cDMDataModelWatch::get() const noexcept {
    return mpWatch ? mpWatch->model() : nullptr;
}

cDMDataModel& cDMDataModelWatch::operator*() {
    cDMDataModel* const model = get();
    if (!model)
        cMVAExceptions::throwDataModelInvalid();
    return *model;
}

const cDMDataModel& cDMDataModelWatch::operator*() const {
    const cDMDataModel* const model = get();
    if (!model)
        cMVAExceptions::throwDataModelInvalid();
    return *model;
}

void cDMDataModelWatch::swap(cDMDataModelWatch& other) noexcept { mpWatch.swap(other.mpWatch); }

} // namespace kmva
