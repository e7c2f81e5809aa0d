// Process data without a locker.
#include "kov_core/kp/cbasicprocessdata.h"

namespace kp {

cBasicProcessData::cBasicProcessData() : cAbstractProcessData(nullptr) {}

cBasicProcessData::~cBasicProcessData() = default;

} // namespace kp
