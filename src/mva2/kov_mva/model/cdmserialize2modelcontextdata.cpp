// ksa::cDMSerialize2ModelContextData: entering and leaving a sub-model of
// cDMSerialize2Model.
#include "mva2/kov_mva/model/cdmserialize2modelcontextdata.h"

#include "mva2/kov_mva/model/cdmdatamodel.h"
#include "mva2/kov_mva/model/cdmserialize2model.h"

namespace ksa {

cDMSerialize2ModelContextData::cDMSerialize2ModelContextData(cDMSerialize2Model& serializer,
                                                             kmva::cDMDataModel& subModel)
    : mpSerializer(&serializer), mpParent(serializer.mpCurrentContext), mpSubModel(&subModel),
      mpPreviousModel(serializer.mpCurrentModel) {
    serializer.setCurrentModel(subModel);
    serializer.setCurrentContextData(this);
}

cDMSerialize2ModelContextData::~cDMSerialize2ModelContextData() { unset(); }

void cDMSerialize2ModelContextData::release() { mReleased = true; }

void cDMSerialize2ModelContextData::rewind() { mpSubModel->clear(); }

void cDMSerialize2ModelContextData::detach() noexcept {
    mpSerializer = nullptr;
    mUnset = true;
}

void cDMSerialize2ModelContextData::unset() noexcept {
    if (mUnset)
        return;
    mUnset = true;
    // An outer context that ends first takes the inner ones still open with it.
    for (cDMSerialize2ModelContextData* inner = mpSerializer->mpCurrentContext;
         inner && inner != this; inner = inner->mpParent)
        inner->detach();
    mpSerializer->setCurrentContextData(mpParent);
    mpSerializer->setCurrentModel(*mpPreviousModel);
}

} // namespace ksa
