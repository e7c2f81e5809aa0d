// The application's log lines.
#include "mva2/kov_mva/view/dvapplog.h"

#include "kov_core/std/cabstractexception.h"
#include "kov_core/ucs/climessage.h"
#include "mva2/kov_mva/model/cbasicmodelproperties.h"
#include "mva2/kov_mva/model/cdmdatamodeldescriptor.h"
#include "mva2/kov_mva/model/tgenericnode.h"
#include "mva2/kov_mva/view/cdvabstractappservices.h"
#include "mva2/kov_mva/view/cdvabstractdataviewmgr.h"

namespace kmva {

bool toAppLog(cDVAbstractAppServices& app, const char* kind, const kucs::cLIMessage& message) noexcept {
    using tKindNode = tGenericNode<kucs::cLIMessage, cBasicModelProperties>;
    try {
        if (!app.supportsDataViewManagement())
            return false;
        auto* const line = dynamic_cast<tKindNode*>(app.dataViewMgr().tryFindNode(
            cDMDataModelDescriptor("log", kind), app.globalKMVArgList()));
        if (line == nullptr)
            return false;
        *line = message;
        return true;
    } catch (const kstd::cAbstractException&) {
        return false;
    }
}

} // namespace kmva
