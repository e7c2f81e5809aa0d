// The UI data of a script buffer and its modified flag, kept by the buffer's change signal.
#include "lib_vmmksl/ksltypes/cvmuidata.h"

#include "kov_core/rmi/tdirectlocalslotcall.h"

cVMUIData::cVMUIData(cAbstractVM& buffer) {
    buffer.sigVMMChanged().connect(krmi::slotCall(*this, &cVMUIData::sltVMMChanged), 1);
}

cVMUIData::~cVMUIData() = default;

piVoid cVMUIData::sltVMMChanged(std::uint32_t, std::uint32_t) {
    mModified = true;
    sigUIDataChanged();
    return {};
}

void cVMUIData::setName(const kstd::cAsciiString& name) {
    mName = name;
    sigUIDataChanged();
}

void cVMUIData::setFile(const kucs::cString& file, std::uint32_t formatIndex) {
    mFile = file;
    mFormatIndex = formatIndex;
    sigUIDataChanged();
}

void cVMUIData::clearModified() {
    mModified = false;
    sigUIDataChanged();
}
