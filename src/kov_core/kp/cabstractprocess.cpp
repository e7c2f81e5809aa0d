// The process object: ownership of its data and the release of the data's context.
#include "kov_core/kp/cabstractprocess.h"

#include "kov_core/kp/cabstractprocessdata.h"
#include "kov_core/kp/cbasicprocessdata.h"

namespace kp {

cAbstractProcess::cAbstractProcess()
    : mOwnedData(std::make_unique<cBasicProcessData>()), mData(mOwnedData.get()) {}

cAbstractProcess::cAbstractProcess(cAbstractProcessData& data) : mData(&data) {}

cAbstractProcess::cAbstractProcess(const cAbstractProcess& other) : mData(other.mData) {}

cAbstractProcess::~cAbstractProcess() { mData->setContext(FreeContext, nullptr, nullptr); }

bool cAbstractProcess::isRunning() const { return mData->isRunning(); }

bool cAbstractProcess::isFinished() const { return mData->isFinished(); }

} // namespace kp
