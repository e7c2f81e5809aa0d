// cVSTextReader: the cursor that the version-file readers share: a position in the text
// bytes, line counting for LF, CR and CR LF line ends, and UTF-8 decoding of pieces.
#pragma once

#include "kov_core/ucs/cstring.h"

/// A cursor over text[0, length), which it does not own. The line number is the first line
/// plus the larger of the LF and the CR counts seen, so LF, CR and CR LF files count alike.
class cVSTextReader {
public:
    cVSTextReader(const char* text, unsigned int length, unsigned int firstLine) noexcept
        : mText(text), mLength(length), mFirstLine(firstLine) {}

    [[nodiscard]] bool atEnd() const noexcept { return mPos >= mLength; }
    /// The byte at the position; only when !atEnd().
    [[nodiscard]] char peek() const noexcept { return mText[mPos]; }
    /// Whether the byte at the position (not at the end) is c.
    [[nodiscard]] bool at(char c) const noexcept { return mPos < mLength && mText[mPos] == c; }
    [[nodiscard]] bool atLineEnd() const noexcept { return at('\n') || at('\r'); }
    [[nodiscard]] unsigned int pos() const noexcept { return mPos; }
    [[nodiscard]] unsigned int line() const noexcept {
        return mFirstLine + (mLFCount > mCRCount ? mLFCount : mCRCount);
    }
    /// Moves one byte on.
    void skip() noexcept { ++mPos; }
    /// Moves over the line end at the position and counts it.
    void skipLineEnd() noexcept {
        if (mText[mPos] == '\n')
            ++mLFCount;
        else
            ++mCRCount;
        ++mPos;
    }
    /// Moves on to the next byte that is a line end or one of stops (a zero-terminated list),
    /// or to the end.
    void skipTo(const char* stops) noexcept;
    /// The bytes [from, to) decoded from UTF-8; invalid UTF-8 throws the decoder's error.
    [[nodiscard]] kucs::cString decode(unsigned int from, unsigned int to) const;
    /// Whether [from, to) equals keyword after upper-casing (keyword given in upper case).
    [[nodiscard]] bool equalsUpper(unsigned int from, unsigned int to, const char* keyword) const;

private:
    const char* mText;
    unsigned int mLength;
    unsigned int mFirstLine;
    unsigned int mPos = 0;
    unsigned int mLFCount = 0;
    unsigned int mCRCount = 0;
};
