// kfileops::cComponent: the file-system access component "BasicFileOpsAccess". Scripts and
// remote callers, which reach components only through slots called by name, list folders,
// load and save whole files, split paths and test what a path is.
#pragma once

#include "kov_core/kcs/cabstractcomponent.h"
#include "kov_core/rmi/pivoid.h"
#include "kov_core/std/tarray.h"
#include "kov_core/ucs/cstring.h"

#include <cstdint>

namespace ksa {
class cReferenceFrame;
}

namespace kfileops {

/// Holds nothing of its own; its nine operations are public slots (no interface name) in the
/// order getFileList, loadFile, saveFile, getFileName, getFileBaseName, getFilePath,
/// getFileExt, isFile, isDir. Failures of the file layer pass to the caller. Never offered
/// to other processes: it reaches this machine's files. Main work queue only.
class cComponent : public kcs::cAbstractComponent {
public:
    using tBytes = kstd::tArray<char, kstd::tArrayByteLevelTraits<char>>;

    /// Kind flags of a listed entry.
    enum : std::int64_t {
        cKindFile = 2,      ///< a file, links followed
        cKindDirectory = 4, ///< not a file but a folder, links followed
        cKindLink = 8,      ///< neither, but a symbolic link (a dangling one, say)
        cKindHidden = 16    ///< added: the name starts with "."
    };

    /// Reads no parameters.
    cComponent(kcs::cModuleMgr& mgr, ksa::cReferenceFrame& frame);
    ~cComponent() override;

    /// True.
    [[nodiscard]] bool explicitLocal() const override;

    /// Lists folder (without "." and ".."): for each entry whose flags all lie in mask, its
    /// path and flags, serialized in the binary format as one context "unknown" of pairs
    /// (kucs::cString, std::int64_t), in listing order, into result (its old content is
    /// dropped). An entry that fails to be examined is left out. A folder that cannot be
    /// listed throws the file layer's failure; result is then unchanged. Cost: O(entries).
    piVoid getFileList(const kucs::cString& folder, tBytes& result, std::int64_t mask);
    /// data becomes the whole content of file (exactly its length). Failures of the file
    /// layer pass (a missing file, an empty name); data is then unchanged.
    piVoid loadFile(const kucs::cString& file, tBytes& data);
    /// file becomes exactly the bytes of data, created when missing. The file is replaced as
    /// a whole: a failure leaves an existing file as it was.
    piVoid saveFile(const kucs::cString& file, tBytes& data);
    /// The name with its extension.
    kucs::cString getFileName(const kucs::cString& path);
    /// The name without its extension.
    kucs::cString getFileBaseName(const kucs::cString& path);
    /// The folder part.
    kucs::cString getFilePath(const kucs::cString& path);
    /// The extension from the name's first ".".
    kucs::cString getFileExt(const kucs::cString& path);
    /// Whether path is a file, links followed.
    bool isFile(const kucs::cString& path);
    /// Whether path is a folder, links followed.
    bool isDir(const kucs::cString& path);
};

} // namespace kfileops
