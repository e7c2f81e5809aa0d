// The script function vmmLoadFromFile, the arguments it shares with vmmSaveToFile, and the
// lookup of the buffer behind a script object or node.
#pragma once

#include "kov_core/ucs/cstring.h"
#include "kov_sl/functions/cabstractfunction.h"

#include <cstdint>

class cAbstractVM;
namespace kmva {
class cAbstractNodeUI;
}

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
/// that is not 0 and no format's raises "Load data from file failed - read filter not
/// found!" before the buffer is touched; load failures arrive as loadBufferFromFile raises
/// them, with the buffer unchanged. extra only reaches the debug output. Returns no value.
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
    /// The index for createFileFormat: a value outside 0 to the last format index becomes the
    /// one past it (no format).
    std::uint32_t formatIndex;
    ksl::cAbstractObject& object;
    cAbstractVM& buffer;
};
