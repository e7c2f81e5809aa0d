// The format that controls every conversion between numbers and text: radix and digit
// symbols, fixed width, prefix detection when reading, and how doubles are written.
#pragma once

namespace kstd {

class cAsciiString;

/// Settings of one number conversion (value type, copied member-wise). The system singleton
/// holds the global default (base 10, lower-case digits, 14 fractional digits).
class cNumberConversionFormat {
public:
    /// Which of the two built-in digit symbol sets setDigitCase installs.
    enum DigitCase : int { UpperCaseDigits = 0, LowerCaseDigits = 1 };

    /// Number of digit symbols kept: 36 digits and a terminating 0 byte.
    static constexpr unsigned int digitSymbolCount = 37;

    /// Base 10 with the defaults.
    cNumberConversionFormat();
    /// The defaults with the given base; throws like setBase for a base outside 2..36.
    explicit cNumberConversionFormat(unsigned int base);
    cNumberConversionFormat(const cNumberConversionFormat&) = default;
    cNumberConversionFormat& operator=(const cNumberConversionFormat&) = default;
    virtual ~cNumberConversionFormat();

    /// Sets the radix. A base outside 2..36 throws a cRuntimeException (invalid decimal base)
    /// and leaves the format unchanged.
    void setBase(unsigned int base);
    [[nodiscard]] unsigned int base() const noexcept { return mBase; }

    /// Minimum width of written integers; 0 means none. Not checked.
    void setFixedWidth(unsigned int width) noexcept { mFixedWidth = width; }
    [[nodiscard]] unsigned int fixedWidth() const noexcept { return mFixedWidth; }

    /// Fill character used to reach the fixed width.
    void setLeadingDigit(char c) noexcept { mLeadingDigit = c; }
    [[nodiscard]] char leadingDigit() const noexcept { return mLeadingDigit; }

    /// Stores the case and installs the matching 37 digit symbols: the upper-case set for
    /// UpperCaseDigits (0), the lower-case set for any other value.
    void setDigitCase(DigitCase digitCase) noexcept;
    [[nodiscard]] DigitCase digitCase() const noexcept { return mDigitCase; }

    /// Whether reading skips leading blanks (0x20 only).
    void setIgnoreLeadingSpaces(bool ignore) noexcept { mIgnoreLeadingSpaces = ignore; }
    [[nodiscard]] bool ignoreLeadingSpaces() const noexcept { return mIgnoreLeadingSpaces; }

    /// Whether reading honours a base prefix ("0x", "0h", "0d", "0b", "<n>").
    void setBaseDetectionEnabled(bool enabled) noexcept { mBaseDetectionEnabled = enabled; }
    [[nodiscard]] bool baseDetectionEnabled() const noexcept { return mBaseDetectionEnabled; }

    /// Replaces the symbol of one digit value; index >= 37 throws cOutOfRangeException
    /// ("DigitSymbols" / "at") and changes nothing.
    void setDigitSymbol(unsigned int index, char symbol);
    /// Symbol of one digit value; same index check as setDigitSymbol.
    [[nodiscard]] char digitChar(unsigned int index) const;
    /// The 37 symbols (the last one is 0 unless replaced).
    [[nodiscard]] const char* getDigitSymbolSet() const noexcept { return mDigitSymbols; }

    /// Fractional digits written for doubles.
    void setPrecision(unsigned int precision) noexcept { mPrecision = precision; }
    [[nodiscard]] unsigned int precision() const noexcept { return mPrecision; }

    /// Whether written doubles lose their trailing fractional zeros.
    void setRemoveTrailingZeros(bool remove) noexcept { mRemoveTrailingZeros = remove; }
    [[nodiscard]] bool isRemoveTrainlingZeros() const noexcept { return mRemoveTrailingZeros; }

    /// Whether written doubles contain the sign and the integer part.
    void addIntegerPart(bool add) noexcept { mAddIntegerPart = add; }
    [[nodiscard]] bool isAddIntegerPart() const noexcept { return mAddIntegerPart; }

    /// Whether written doubles contain the fractional part.
    void addFractionalPart(bool add) noexcept { mAddFractionalPart = add; }
    [[nodiscard]] bool isAddFractionalPart() const noexcept { return mAddFractionalPart; }

    /// Looks for a base prefix at the start of text: "0x" or "0h" (16), "0d" (10), "0b" (2),
    /// each of length 2, or "<base:" with one or two characters and '>' (length 8 or 9, base
    /// 1..36, each character taken minus '0'). Sets base to 0 first; on success sets base and
    /// prefixLength and returns true. A missing '>' past the end of the text throws the
    /// array core's index error ("tArray" / "at").
    bool detectBase(const cAsciiString& text, unsigned int& base, unsigned int& prefixLength) const;

    /// The system singleton's default format.
    [[nodiscard]] static cNumberConversionFormat& getGlobalDefaultNumberConversionFormat();

private:
    unsigned int mBase = 10;
    unsigned int mFixedWidth = 0;
    char mLeadingDigit = '0';
    DigitCase mDigitCase = LowerCaseDigits;
    bool mIgnoreLeadingSpaces = true;
    bool mBaseDetectionEnabled = true;
    char mDigitSymbols[digitSymbolCount];
    unsigned int mPrecision = 14;
    bool mRemoveTrailingZeros = true;
    bool mAddIntegerPart = true;
    bool mAddFractionalPart = true;
};

} // namespace kstd
