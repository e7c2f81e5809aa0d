// Choosing a buffer file format and loading or merging a file into a buffer: the helpers
// through which the document manager and its scripts reach the buffer file formats.
#pragma once

#include "kov_core/std/tautoptr.h"

#include <cstdint>

class cAbstractVM;
class cVMMAbstractFile;
namespace kucs {
class cString;
}

/// The format of index 1 to 5 (1 binary, 2 Intel hex, 3 Motorola S-record, 4 TI tagged
/// hex, 5 JEDEC); for index 0 the format whose filter matches the extension of
/// fileName (compared in lower case without '*' and '.'), else the first text format whose
/// probe accepts the file's content, else binary. Any other index gives an empty pointer. Index 0
/// with an extension that names no format reads the file and throws the file layer's error when it
/// cannot be opened.
[[nodiscard]] kstd::tAutoPtr<cVMMAbstractFile> createFileFormat(const kucs::cString& fileName,
                                                                std::uint32_t formatIndex);

/// Replaces the content of buffer by the file's. The file is read into a scratch buffer of
/// the same kind first: on any failure buffer stays as it was and the caller gets
/// kstd::cRuntimeException "Unable to load file!" caused by "Read problems on file
/// %name%!" caused by the failure (strong guarantee). On success buffer signals one change
/// (0, 0). format's warnings() tell what the file lacked.
void loadBufferFromFile(const kucs::cString& fileName, cVMMAbstractFile& format,
                        std::uint32_t formatIndex, cAbstractVM& buffer);

/// Stores the file's bytes over the present content of buffer, the same way all or nothing;
/// one change (0, 0) after success.
void mergeBufferFromFile(const kucs::cString& fileName, cVMMAbstractFile& format,
                         cAbstractVM& buffer);
