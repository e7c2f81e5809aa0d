// cVMUIData: the user-interface data of a script buffer: its name, whether it holds changes
// the user has not saved (edits, or data read from a device), and the file (with its format
// index) it belongs to.
#pragma once

#include "kov_core/rmi/cconnectable.h"
#include "kov_core/rmi/pivoid.h"
#include "kov_core/std/casciistring.h"
#include "kov_core/ucs/cstring.h"
#include "lib_vmm/cabstractvm.h"

#include <cstdint>

/// Attached to (and owned by) one buffer. Every change of a field is followed by exactly one
/// emission of sigUIDataChanged. Only what the user changed counts as modified: an edit
/// (markEdited) or data read from a device (markReadFromDevice, which replaces the edit mark:
/// a read writes over the edits); a load, a transfer to a device or a script's writes do not.
/// Main work queue only.
class cVMUIData : public cAbstractVMUIData, public krmi::cConnectable {
public:
    /// Empty fields.
    explicit cVMUIData(cAbstractVM& buffer);
    ~cVMUIData() override;

    void markEdited() override;
    void markReadFromDevice() override;
    void setName(const kstd::cAsciiString& name);
    [[nodiscard]] const kstd::cAsciiString& name() const noexcept { return mName; }
    /// Stores the file and its format index and emits.
    void setFile(const kucs::cString& file, std::uint32_t formatIndex);
    [[nodiscard]] const kucs::cString& file() const noexcept { return mFile; }
    [[nodiscard]] std::uint32_t formatIndex() const noexcept { return mFormatIndex; }
    /// Edited or read from a device since the last load or save.
    [[nodiscard]] bool isModified() const noexcept override { return mEdited || mReadFromDevice; }
    [[nodiscard]] bool isEdited() const noexcept { return mEdited; }
    [[nodiscard]] bool isReadFromDevice() const noexcept { return mReadFromDevice; }
    /// Clears both marks (the buffer equals its file).
    void clearModified() override;

private:
    bool mEdited = false;
    bool mReadFromDevice = false;
    kucs::cString mFile;
    std::uint32_t mFormatIndex = 0;
    kstd::cAsciiString mName;
};
