// The one rule the project tasks share about project file names.
#pragma once

#include "kov_core/ucs/cstring.h"

namespace kdoc {

/// Whether fileName names an XML project: it ends in ".qnx", compared exactly (a name ending
/// in ".QNX" is binary).
[[nodiscard]] inline bool isXmlProjectName(const kucs::cString& fileName) {
    const kucs::cString tail(".qnx");
    return fileName.endsWith(tail.data(), tail.length());
}

} // namespace kdoc
