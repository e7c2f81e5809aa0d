// kio::cAbstractIODevice: the abstract byte stream of the system (read and write a number
// of bytes), with text-line reading and writing built on single-byte reads.
#pragma once

#include "kov_core/std/tarray.h"
#include "kov_core/std/tconstarrayref.h"

#include <cstdint>

namespace kstd {
class cAsciiString;
}

namespace kio {

/// A byte source and sink. Text is bytes: no encoding is applied to lines. The line readers
/// read one byte per read() call, so they never consume bytes past the line they return.
class cAbstractIODevice {
public:
    using tByteArray = kstd::tArray<char, kstd::tArrayByteLevelTraits<char>>;
    using tConstByteRef = kstd::tConstArrayRef<char, kstd::tArrayByteLevelTraits<char>>;

    cAbstractIODevice() = default;
    cAbstractIODevice(const cAbstractIODevice&) = default;
    cAbstractIODevice& operator=(const cAbstractIODevice&) = default;
    virtual ~cAbstractIODevice();

    /// Reads a line ended by CR or LF into line (which is cleared first); empty lines and
    /// the LF of a CR LF pair are skipped. Returns true when a line end ended the line,
    /// false when the data ended (line keeps what was read). With timeoutMs not 0, throws
    /// cIOExceptions::throwIOTimeout once more than timeoutMs milliseconds have passed
    /// after a byte that did not end the line.
    virtual bool readTextLine(tByteArray& line, unsigned int timeoutMs);
    /// Like the untimed form with lineEnd; after every byte that does not end the line,
    /// throws the timeout once more than timeoutMs milliseconds have passed since the start
    /// (0 is no exemption: the line must then be complete within the first millisecond).
    virtual void readTextLine(tByteArray& line, const tByteArray& lineEnd, bool retainLineEnd,
                              unsigned int timeoutMs);
    /// Reads into line (cleared first) until it ends with the bytes of lineEnd, which are
    /// removed unless retainLineEnd, or until the data ends. An empty lineEnd never
    /// matches: the call reads to the end of the data.
    virtual void readTextLine(tByteArray& line, const tByteArray& lineEnd, bool retainLineEnd);
    /// Writes the bytes of text, then those of lineEnd (nothing is added); a short write
    /// throws cIOExceptions::throwUnableToWrite with the count asked for.
    virtual void writeTextLine(const tConstByteRef& text, const kstd::cAsciiString& lineEnd);
    virtual void writeTextLine(const kstd::cAsciiString& text, const kstd::cAsciiString& lineEnd);
    /// Reads up to count bytes into buffer; returns the bytes read (0: nothing more).
    virtual std::uint64_t read(void* buffer, std::uint64_t count) = 0;
    /// Writes count bytes from data; returns the bytes written.
    virtual std::uint64_t write(const void* data, std::uint64_t count) = 0;

private:
    /// Shared loop of the two lineEnd forms; a timeout applies when timed is true.
    void readUntil(tByteArray& line, const tByteArray& lineEnd, bool retainLineEnd, bool timed,
                   unsigned int timeoutMs);
    /// Writes n bytes from p with one write(), throwing on a short count.
    void writeAll(const char* p, std::uint64_t n);
};

} // namespace kio
