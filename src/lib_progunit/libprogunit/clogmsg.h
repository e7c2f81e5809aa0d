// cLogMsg: the log record that a writer assigns to the node "LogMsg" of the logger's data
// model. A header-level value class: every library that writes or reads such a node
// compiles it in.
#pragma once

#include "kov_core/sa/csaexceptions.h"
#include "kov_core/sa/typename.h"
#include "kov_core/ucs/climessage.h"
#include "kov_core/ucs/cstring.h"

#include <cstdint>
#include <utility>

namespace ksa {
class cAbstractSerializer;
class cAbstractDeserializer;
} // namespace ksa

/// One log record: who logs, the log kind (the logger's model node), the message, the
/// source file and line it refers to, and a colour carried through unchanged. Owns its
/// values. Never serialized: the stream operators below refuse.
class cLogMsg {
public:
    /// Empty texts, the message with the key "$KTR$" and no values, line and colour 0.
    cLogMsg() { LIMessage << "$KTR$"; }
    /// The six values in record order.
    cLogMsg(const kucs::cString& logSource, const kucs::cString& modelNode,
            const kucs::cLIMessage& message, const kucs::cString& filename,
            std::uint32_t lineNumber, std::uint32_t color)
        : LogSource(logSource), ModelNode(modelNode), LIMessage(message), Filename(filename),
          LineNumber(lineNumber), colorRGB(color) {}
    cLogMsg(const cLogMsg& other) = default;
    /// Copies other, then swaps the copy in: a failing copy leaves this record unchanged.
    cLogMsg& operator=(const cLogMsg& other) {
        cLogMsg copy(other);
        swap(copy);
        return *this;
    }
    virtual ~cLogMsg() = default;

    /// Exchanges all six values.
    void swap(cLogMsg& other) noexcept {
        LogSource.swap(other.LogSource);
        ModelNode.swap(other.ModelNode);
        LIMessage.swap(other.LIMessage);
        Filename.swap(other.Filename);
        std::swap(LineNumber, other.LineNumber);
        std::swap(colorRGB, other.colorRGB);
    }

    kucs::cString LogSource;
    kucs::cString ModelNode;
    kucs::cLIMessage LIMessage;
    kucs::cString Filename;
    std::uint32_t LineNumber = 0;
    std::uint32_t colorRGB = 0;
};

/// A record cannot be stored: cSAExceptions::throwUnserializable("cLogMsg").
inline ksa::cAbstractSerializer& operator>>(const cLogMsg&, ksa::cAbstractSerializer&) {
    cSAExceptions::throwUnserializable("cLogMsg");
}
/// A record cannot be loaded: cSAExceptions::throwUnserializable("cLogMsg").
inline ksa::cAbstractDeserializer& operator<<(cLogMsg&, ksa::cAbstractDeserializer&) {
    cSAExceptions::throwUnserializable("cLogMsg");
}

namespace ksa {
KSA_TYPE_NAME("cLogMsg", cLogMsg);
KSA_TYPE_NAME("const cLogMsg", const cLogMsg);
} // namespace ksa
