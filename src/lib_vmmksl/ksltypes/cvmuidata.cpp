// The UI data of a script buffer and its marks of unsaved changes.
#include "lib_vmmksl/ksltypes/cvmuidata.h"


cVMUIData::cVMUIData(cAbstractVM&) {}

cVMUIData::~cVMUIData() = default;

void cVMUIData::markEdited() {
    if (mEdited)
        return;
    mEdited = true;
    sigUIDataChanged();
}

void cVMUIData::markReadFromDevice() {
    if (mReadFromDevice && !mEdited)
        return;
    // The read replaced the bytes, the edits among them: the user agreed before it ran.
    mEdited = false;
    mReadFromDevice = true;
    sigUIDataChanged();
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
    mEdited = false;
    mReadFromDevice = false;
    sigUIDataChanged();
}
