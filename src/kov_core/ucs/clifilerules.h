// kucs::cLIFileRules: where the locale and translation-file readers may read from and how
// large a file they accept.
#pragma once

#include "kov_core/ucs/cstring.h"

#include <cstdint>
#include <vector>

namespace kucs {

/// The settings of the locale and translation patch file readers. Include and fromFile
/// names of a locale file resolve inside the including file's folder or, when no such file
/// exists there, inside the first of searchPaths that holds one; a name whose canonical path
/// (".", ".." and symbolic links resolved) leaves those folders is refused, absolute names
/// included. Every file read must be a regular file of at most maxFileSize bytes.
struct cLIFileRules {
    /// The default size cap: 16 MiB.
    static constexpr std::uint64_t cDefaultMaxFileSize = std::uint64_t(16) << 20;

    /// Further folders for include and fromFile names (on the system's file system), tried
    /// in order.
    std::vector<cString> searchPaths;
    /// The largest file accepted, in bytes.
    std::uint64_t maxFileSize = cDefaultMaxFileSize;
};

} // namespace kucs
