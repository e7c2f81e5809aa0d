// The five memory models: their levels (directory, table or page with an address mask),
// their page sizes and their descriptions.
//
//   model              levels, top first                                    page size
//   cVMM16BitFast      table 0x0000FF00, page 0x000000FF                    256
//   cVMM32Bit128k      dir 0xFF000000, table 0x00FE0000, page 0x0001FFFF    128 KiB
//   cVMM32BitCompact   dir 0xFF000000, table 0x00FFF000, page 0x00000FFF    4096
//   cVMM32BitFast      dir 0xFF000000, table 0x00FFF000, page 0x00000FFF    4096
//   cVMM32BitSmall     dir 0xFF000000, dir 0x00FFFF00, page 0x000000FF      256
#pragma once

#include "lib_vmm/layout/cvmmabstractmemorymodel.h"

/// 64 KiB space: one table of 256 slots over pages of 256 bytes.
class cVMM16BitFast : public cVMMAbstractMemoryModel {
public:
    cVMM16BitFast();
    [[nodiscard]] kstd::tAutoPtr<cVMMAbstractMemoryModel> create() const override;
};

/// 32-bit space: a directory of 16 MiB regions, tables of 128 slots, pages of 128 KiB.
class cVMM32Bit128k : public cVMMAbstractMemoryModel {
public:
    cVMM32Bit128k();
    [[nodiscard]] kstd::tAutoPtr<cVMMAbstractMemoryModel> create() const override;
};

/// 32-bit space: a directory of 16 MiB regions, tables of 4096 slots, pages of 4096 bytes.
class cVMM32BitCompact : public cVMMAbstractMemoryModel {
public:
    cVMM32BitCompact();
    [[nodiscard]] kstd::tAutoPtr<cVMMAbstractMemoryModel> create() const override;
};

/// The levels of cVMM32BitCompact; the model of cVMM.
class cVMM32BitFast : public cVMMAbstractMemoryModel {
public:
    cVMM32BitFast();
    [[nodiscard]] kstd::tAutoPtr<cVMMAbstractMemoryModel> create() const override;
};

/// 32-bit space with memory only for what exists: a directory of 16 MiB regions, below it
/// directories of up to 65536 pages of 256 bytes. The second level is indexed, so finding a
/// page costs O(log n) in the pages of its region, not a scan.
class cVMM32BitSmall : public cVMMAbstractMemoryModel {
public:
    cVMM32BitSmall();
    [[nodiscard]] kstd::tAutoPtr<cVMMAbstractMemoryModel> create() const override;
};
