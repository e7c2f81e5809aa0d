// kstd::cBuildInfo: how a library or component was built (build system, compiler and its
// version, build host, build date and a build counter), with its serialized record.
#pragma once

#include "kov_core/std/casciistring.h"

#include <cstdint>

namespace ksa {
class cAbstractSerializer;
class cAbstractDeserializer;
} // namespace ksa

namespace kstd {

/// Description of one build. Plain value; copies are deep.
///
/// Record written by operator>> and read by operator<<: six items without labels, in this
/// order: build system, compiler, compiler version, build host, build date (8-bit texts),
/// build count (unsigned 64-bit).
class cBuildInfo {
public:
    /// Every text "unknown", count 0.
    cBuildInfo();
    /// Null texts count as empty; the count is widened to 64 bits.
    cBuildInfo(const char* buildSystem, const char* compiler, const char* compilerVersion,
               const char* buildHost, const char* buildDate, unsigned int buildCount);
    cBuildInfo(const cBuildInfo&) = default;
    cBuildInfo& operator=(const cBuildInfo&) = default;
    virtual ~cBuildInfo();

    /// Exchanges all six fields.
    void swap(cBuildInfo& other) noexcept;

    [[nodiscard]] cAsciiString buildSystem() const { return mBuildSystem; }
    [[nodiscard]] cAsciiString compiler() const { return mCompiler; }
    [[nodiscard]] cAsciiString compilerVersion() const { return mCompilerVersion; }
    [[nodiscard]] cAsciiString buildHost() const { return mBuildHost; }
    /// Free text.
    [[nodiscard]] cAsciiString buildDate() const { return mBuildDate; }
    [[nodiscard]] std::uint64_t buildCount() const noexcept { return mBuildCount; }

    /// Writes the record; serializer failures pass through. Returns s.
    ksa::cAbstractSerializer& operator>>(ksa::cAbstractSerializer& s) const;
    /// Reads the record; the object changes only when all six items were read, a
    /// deserializer failure passes out and leaves it unchanged. Returns d.
    ksa::cAbstractDeserializer& operator<<(ksa::cAbstractDeserializer& d);

private:
    cAsciiString mBuildSystem;
    cAsciiString mCompiler;
    cAsciiString mCompilerVersion;
    cAsciiString mBuildHost;
    cAsciiString mBuildDate;
    std::uint64_t mBuildCount;
};

} // namespace kstd
