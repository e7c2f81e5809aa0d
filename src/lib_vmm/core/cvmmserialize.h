// The buffer serialization: the walk handler that writes one page record per mapped block
// (page version, block address, raw block), shared by physical buffers and windows.
#pragma once

#include "lib_vmm/cabstractvm.h"

#include <cstdint>

/// Writes a page record for every block of a walk into the serializer (not owned): a
/// "page" context with the labels "Version", "VAddr" and "Data", or the three values plainly
/// when the serializer prefers no labels. Never stops a walk.
class cVMMSerializeHandler : public cAbstractVMMHandler {
public:
    using cAbstractVMMHandler::handleBlock;
    explicit cVMMSerializeHandler(ksa::cAbstractSerializer& s) noexcept : mSerializer(s) {}

    bool handleBlock(cVMMPage& page, std::uint32_t address, std::uint32_t size,
                     char* data) override;

private:
    ksa::cAbstractSerializer& mSerializer;
};
