// cVMUIData: the user-interface data of a script buffer: its name, whether its bytes
// changed since the last load or save, and the file (with its format index) it belongs to.
#pragma once

#include "kov_core/rmi/cconnectable.h"
#include "kov_core/rmi/pivoid.h"
#include "kov_core/std/casciistring.h"
#include "kov_core/ucs/cstring.h"
#include "lib_vmm/cabstractvm.h"

#include <cstdint>

/// Attached to (and owned by) one buffer. Every change of a field is followed by exactly one
/// emission of sigUIDataChanged; every change signal of the buffer sets the modified flag
/// and emits. Main work queue only.
class cVMUIData : public cAbstractVMUIData, public krmi::cConnectable {
public:
    /// Empty fields; listens to buffer's change signal (appended).
    explicit cVMUIData(cAbstractVM& buffer);
    ~cVMUIData() override;

    /// Sets the modified flag and emits; address and size are not used.
    piVoid sltVMMChanged(std::uint32_t address, std::uint32_t size);
    void setName(const kstd::cAsciiString& name);
    [[nodiscard]] const kstd::cAsciiString& name() const noexcept { return mName; }
    /// Stores the file and its format index and emits.
    void setFile(const kucs::cString& file, std::uint32_t formatIndex);
    [[nodiscard]] const kucs::cString& file() const noexcept { return mFile; }
    [[nodiscard]] std::uint32_t formatIndex() const noexcept { return mFormatIndex; }
    [[nodiscard]] bool isModified() const noexcept { return mModified; }
    void clearModified();

private:
    bool mModified = false;
    kucs::cString mFile;
    std::uint32_t mFormatIndex = 0;
    kstd::cAsciiString mName;
};
