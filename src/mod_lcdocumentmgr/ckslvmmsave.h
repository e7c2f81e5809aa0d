// Saving a buffer into a buffer file.
#pragma once

#include <cstdint>

class cAbstractVM;
class cVMMAbstractFile;
namespace kucs {
class cString;
}

/// Writes the image of buffer in format into fileName. A format that cannot save is refused
/// before any file is touched. The image is written, piece by piece as the format builds it,
/// to a temporary file beside the target, which is renamed over the target when complete, so a
/// failure leaves the target as it was; the failure of the format or the file layer reaches the
/// caller unchanged.
void saveBufferToFile(const kucs::cString& fileName, cVMMAbstractFile& format,
                      const cAbstractVM& buffer, std::uint32_t formatIndex, std::uint32_t offset,
                      std::uint32_t size);
