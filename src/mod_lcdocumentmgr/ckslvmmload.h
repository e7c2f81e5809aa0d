// Choosing a buffer file format and loading or merging a file into a buffer: the helpers
// through which the document manager and its scripts reach the buffer file formats, the
// script function vmmLoadFromFile and the lookup of the buffer behind a script object or node.
#pragma once

#include "kov_core/std/tautoptr.h"
#include "kov_core/ucs/cstring.h"
#include "kov_sl/functions/cabstractfunction.h"

#include <cstdint>

class cAbstractVM;
class cVMMAbstractFile;
namespace kmva {
class cAbstractNodeUI;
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
/// (0, 0), and then its UI data, when they are a cVMUIData, record fileName and formatIndex
/// and are marked as not modified. format's warnings() tell what the file lacked.
void loadBufferFromFile(const kucs::cString& fileName, cVMMAbstractFile& format,
                        std::uint32_t formatIndex, cAbstractVM& buffer);

/// When the UI data of buffer are a cVMUIData: records fileName and formatIndex in them and
/// marks them as not modified.
void recordBufferFile(const cAbstractVM& buffer, const kucs::cString& fileName,
                      std::uint32_t formatIndex);

/// Stores the file's bytes over the present content of buffer, the same way all or nothing;
/// one change (0, 0) after success.
void mergeBufferFromFile(const kucs::cString& fileName, cVMMAbstractFile& format,
                         cAbstractVM& buffer);

/// The buffer of a physical or logical buffer script object (the buffer of its node). Any
/// other object raises kstd::cRuntimeException "First parameter must be a physical or
/// logical buffer object. (Not %s%!" naming its script type.
[[nodiscard]] cAbstractVM& bufferOfScriptObject(ksl::cAbstractObject& object);
/// The buffer held by a node of type "cVMMPhysical" or "cVMMLogical". Any other node raises
/// kstd::cRuntimeException "Node \"%name%\" / \"%type%\" is not a buffer object!".
[[nodiscard]] cAbstractVM& bufferOfNode(kmva::cAbstractNodeUI& node);

/// The script function "vmmLoadFromFile"(buffer, formatIndex, fileName [, extra]): replaces
/// the content of a physical or logical buffer object by the file read in the format of
/// the index (0 chooses by extension or content), then submits the object's node. An index
/// outside 0 to 5 raises "Load data from file failed - read filter not found!" before the
/// buffer is touched; load failures arrive as loadBufferFromFile raises them, with the
/// buffer unchanged. extra only reaches the debug output. Returns no value.
class cKSLVMMLoad : public ksl::cAbstractFunction {
public:
    /// Declared in scope, three or four arguments, empty parameter description.
    cKSLVMMLoad(ksl::cScope& scope, ksl::cTypeManager& typeMgr);
    ~cKSLVMMLoad() override;

    kstd::tAutoPtr<ksl::cAbstractObject>
    exec(ksl::cScope& scope, const kstd::tSharedObject<ksl::cAbstractObject>& thisObject,
         unsigned int n, ksl::cExpressionCompiler::cCalcStack& stack) override;
};

/// The arguments (buffer, formatIndex, fileName [, extra]) of vmmLoadFromFile and
/// vmmSaveToFile, taken from the n arguments on the calculation stack (which stay there).
/// The extra argument, when given, is written to the debug output. Borrows the buffer
/// object; valid while its arguments are on the stack.
struct cKSLBufferFileArguments {
    /// Raises the first-parameter error of bufferOfScriptObject and the conversion errors
    /// of the index and the file name.
    cKSLBufferFileArguments(ksl::cTypeManager& typeMgr, ksl::cExpressionCompiler::cCalcStack& stack,
                            unsigned int n);

    kucs::cString fileName;
    /// The index as the script gave it.
    std::int64_t scriptIndex;
    /// The index for createFileFormat: a value outside 0 to 5 becomes 6 (no format).
    std::uint32_t formatIndex;
    ksl::cAbstractObject& object;
    cAbstractVM& buffer;
};
