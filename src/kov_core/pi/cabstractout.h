// kpi::cAbstractOut: the debug output stream with stream operators for texts and numbers,
// an indentation level and source-tagged debug messages; NumberFmt selects hex output.
#pragma once

#include "kov_core/kp/csynchronizable.h"

#include <cstdint>
#include <memory>

namespace kstd {
class cAsciiString;
class cNumberConversionFormat;
} // namespace kstd

namespace kucs {
class cAbstractEnDec;
}

/// Number output modes of kpi::cAbstractOut. The Once modes fall back to plain decimal after
/// the next number.
enum NumberFmt : std::int32_t {
    Hex = 0,
    Hex64 = 1,
    Hex32 = 2,
    Hex16 = 3,
    Hex8 = 4,
    Hex64Once = 5,
    Hex32Once = 6,
    Hex16Once = 7,
    Hex8Once = 8,
    UserFormat = 9
};

namespace kpi {

/// A debug text stream. Characters end at printChar() of the last stream of the link
/// chain; a linked stream hands every operation to its link. Owns its number format.
/// Writers hold the stream's lock (mutex()) for one whole message: debugMessage(file,
/// line), the items, a line feed, clearDebugMessage. Operations never fail on bad input.
class cAbstractOut : public kp::cSynchronizable {
public:
    /// Tags that select operators: one indentation level more or less (two blanks each),
    /// and the end of the current debug message.
    struct indent {};
    struct unindent {};
    struct clearDebugMessage {};

    /// The line end "\n".
    static const char* const endl;

    cAbstractOut();
    ~cAbstractOut() override;

    /// Receives every character that reaches this stream as the end of a link chain.
    virtual void printChar(char c) = 0;
    /// Writes out what is buffered; nothing here.
    virtual void flush();
    /// Starts a debug message: lines completed until clearDebugMessage carry the source
    /// file (not copied; must outlive the message) and line.
    virtual cAbstractOut& debugMessage(const char* file, unsigned int line);
    /// One level less; stays at 0.
    virtual cAbstractOut& operator<<(const unindent&);
    virtual cAbstractOut& operator<<(const indent&);
    virtual cAbstractOut& operator<<(const clearDebugMessage&);
    /// Numbers are written with a copy of the format from now on.
    virtual cAbstractOut& operator<<(const kstd::cNumberConversionFormat& format);
    /// Switches the number format to a hexadecimal mode; unknown modes only store the mode.
    virtual cAbstractOut& operator<<(NumberFmt mode);
    virtual cAbstractOut& operator<<(double value);
    virtual cAbstractOut& operator<<(const kstd::cAsciiString& text);
    /// Writes the text character by character; a null pointer writes nothing.
    virtual cAbstractOut& operator<<(const char* text);
    virtual cAbstractOut& operator<<(unsigned int value);
    virtual cAbstractOut& operator<<(int value);
    virtual cAbstractOut& operator<<(std::uint64_t value);
    virtual cAbstractOut& operator<<(std::int64_t value);
    /// The text encoder the stream uses; none here.
    [[nodiscard]] virtual const kucs::cAbstractEnDec* hasEnDec() const;

    /// Hands every later operation to other (not owned); null unlinks.
    void link(cAbstractOut* other) { mLinked = other; }
    [[nodiscard]] cAbstractOut* linked() const { return mLinked; }

protected:
    /// The debug file, line and indentation of the end of the link chain.
    [[nodiscard]] const char* debugFileName() const;
    [[nodiscard]] unsigned int debugFileLine() const;
    [[nodiscard]] unsigned int indentionLevel() const;

private:
    /// The last stream of the link chain (this one when unlinked).
    [[nodiscard]] const cAbstractOut& chainEnd() const;
    /// Writes the number text and drops a one-shot number format afterwards.
    cAbstractOut& writeNumber(const char* text);
    cAbstractOut& writeSigned(std::int64_t value);
    cAbstractOut& writeUnsigned(std::uint64_t value);

    std::unique_ptr<kstd::cNumberConversionFormat> mNumberFormat;
    cAbstractOut* mLinked = nullptr;
    NumberFmt mNumberFormatMode = UserFormat;
    const char* mDebugFileName = nullptr;
    unsigned int mDebugFileLine = 0;
    unsigned int mIndentionLevel = 0;
};

} // namespace kpi
