// kcs::cModuleLoadException: a module library that could not be loaded, is no module, or
// gives no object of the requested kind. Raised by the class loader.
#pragma once

#include "kov_core/std/cruntimeexception.h"
#include "kov_core/ucs/climessage.h"
#include "kov_core/ucs/cstring.h"

#include <cstdint>

namespace kcs {

/// A failed module load: the module file, what went wrong and the message, which is also
/// the exception's own message. In an exception chain it travels as a plain runtime
/// exception (store and load are the base ones: file name and kind are not carried).
class cModuleLoadException : public kstd::cRuntimeException {
public:
    /// What went wrong.
    enum KindOfProblem : std::int32_t {
        /// The operating system refused to load the library.
        OSError = 0,
        /// The module gave no object of the requested kind, or offers no entry for it.
        NoInstance = 1,
        /// The library is no module: an entry point is missing.
        InvalidModule = 2
    };

    /// No source location; message becomes the exception's message.
    cModuleLoadException(KindOfProblem problem, const kucs::cString& fileName,
                         const kucs::cLIMessage& message);
    cModuleLoadException(const cModuleLoadException& other);
    /// Copy and swap.
    cModuleLoadException& operator=(const cModuleLoadException& other);
    ~cModuleLoadException() override;

    /// Exchanges the base parts and the three added fields.
    void swap(cModuleLoadException& other) noexcept;

    [[nodiscard]] kstd::cAbstractException* createObject() const override;
    /// "cModuleLoadException".
    [[nodiscard]] kstd::cAsciiString typeName() const override;

    [[nodiscard]] KindOfProblem problem() const noexcept { return mProblem; }
    [[nodiscard]] const kucs::cString& fileName() const noexcept { return mFileName; }

private:
    kucs::cString mFileName;
    kucs::cLIMessage mMessage;
    KindOfProblem mProblem;
};

} // namespace kcs
