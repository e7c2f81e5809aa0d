// ksl::cIntCode: the tables of compiled int code and the test for the one type it computes in.
#include "kov_sl/engine/cintcode.h"

#include "kov_sl/core/cnamekey.h"
#include "kov_sl/core/ctypemanager.h"
#include "kov_sl/objects/cabstractobject.h"
#include "kov_sl/types/cabstracttype.h"
#include "kov_sl/types/cbitint.h"

namespace ksl {

cIntCode::cIntCode() = default;
cIntCode::~cIntCode() = default;

bool cIntCode::isPlainIntType(const cAbstractType& type) {
    return type.typeId() == cTypeManager::Int && type.width() == 64 &&
           dynamic_cast<const cBITInt64*>(&type) != nullptr;
}

} // namespace ksl
