// kp::cBasicProcessData: the process data a process makes for itself when the caller hands
// it none.
#pragma once

#include "kov_core/kp/cabstractprocessdata.h"

namespace kp {

/// Process data without a locker; adds nothing to cAbstractProcessData.
class cBasicProcessData : public cAbstractProcessData {
public:
    /// Built with a null locker.
    cBasicProcessData();
    ~cBasicProcessData() override;
};

} // namespace kp
