// Looking up a device by its key in the nodes of a data model.
#include "lib_progunit/libprogunit/cednode.h"

#include "mva2/kov_mva/model/cbasicmodelproperties.h"
#include "mva2/kov_mva/model/cdmdatamodel.h"
#include "mva2/kov_mva/model/tgenericnode.h"

kmva::cAbstractNodeUI* cEDNode::tryFindNode(const kstd::cAsciiString& key,
                                            kmva::cDMDataModel& model) {
    for (kmva::cAbstractNodeUI* node : model.lstNodes()) {
        const tProgUnitNode view(*node);
        if (cProgUnit::createInternKey(*view.value()) == key)
            return node;
    }
    return nullptr;
}

kstd::tSharedObject<cProgUnit> cEDNode::tryFind(const kstd::cAsciiString& key,
                                                kmva::cDMDataModel& model) {
    kmva::cAbstractNodeUI* const node = tryFindNode(key, model);
    if (!node)
        return {};
    const tProgUnitNode view(*node);
    return view.value();
}
