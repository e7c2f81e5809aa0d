// cKVSModelExceptions: the throw functions of the model-node script types for numbers,
// text, messages, triggers and generic values.
#pragma once

namespace kstd {
class cAsciiString;
} // namespace kstd

/// Static throw functions; none returns. All raise their exception without a source
/// position.
class cKVSModelExceptions {
public:
    cKVSModelExceptions() = delete;

    /// kstd::cRuntimeException "$KTR$Unsupported type for message!".
    [[noreturn]] static void throwUnsupportedMessageType();
    /// kstd::cRuntimeException "$KTR$Unsupported opertation (%op%) for cMessageModel!" with
    /// the operator's name.
    [[noreturn]] static void throwUnsupportedMessageOperation(const char* operatorName);
    /// kstd::cRuntimeException "$KTR$Unable to convert cMessageModel from %type%!" with the
    /// other object's type name.
    [[noreturn]] static void throwMessageModelFrom(const kstd::cAsciiString& typeName);
};
