// kucs::cLIMessage: the form in which the system hands text to a user, an ASCII key with
// %name% placeholders plus the values bound to them, rendered untranslated or through a
// translation only when it is shown.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>

class cLIItem;

namespace ksa {
class cAbstractSerializer;
class cAbstractDeserializer;
} // namespace ksa

namespace kstd {
class cAsciiString;
class cNumberConversionFormat;
} // namespace kstd

namespace kucs {

class cString;

/// An operating-system error code bound to a message (`message << cOSErrorCode{errno}`): the
/// message keeps the code and renders the system's English text for it, unless a locale
/// puts the text of its language in first (cLILocale::translate).
struct cOSErrorCode {
    int code;
};

/// A translatable message: a key, the values bound in order to the key's placeholders and
/// an optional number format for numbers bound later. Owns one private record (never null);
/// copies are deep. Built stream-fashion: on a message with an empty key the first `<<` of
/// an 8-bit text sets the key ("$KTR$" marks it translatable, "$KNTR$" untranslatable, both
/// are stripped); every further `<<` binds one value to the next placeholder of the key, left
/// to right, and is dropped silently when no placeholder is left. Building and rendering
/// never fail.
///
/// Placeholders: a "%" starts one; it ends at the next "%" (consumed), at the next character
/// that is no letter, digit or "_" (not consumed: "%d!" keeps its "!") or at the end of the
/// text; its name is the "%" and the characters after it ("%file%" gives "%file"). A
/// backslash escapes the character after it.
class cLIMessage {
public:
    /// Empty key, translatable, no values, no number format.
    cLIMessage();
    /// Takes key verbatim (a marker prefix stays part of it); translatable.
    explicit cLIMessage(const kstd::cAsciiString& key);
    cLIMessage(const cLIMessage& other);
    /// Copy and swap.
    cLIMessage& operator=(const cLIMessage& other);
    virtual ~cLIMessage();

    /// Exchanges the two private records.
    void swap(cLIMessage& other) noexcept;
    /// Back to an empty message as the default constructor makes it (no number format).
    void clear() noexcept;

    /// Sets the key while it is empty, else binds the text; null counts as an empty text.
    cLIMessage& operator<<(const char* text);
    /// Sets the key while it is empty, else binds the text (bytes above 127 become "?").
    cLIMessage& operator<<(const kstd::cAsciiString& text);
    /// Binds the text; never sets the key.
    cLIMessage& operator<<(const cString& text);
    /// Numbers are written with numberConversionFormat() and then bound.
    cLIMessage& operator<<(int value);
    cLIMessage& operator<<(unsigned int value);
    cLIMessage& operator<<(std::int64_t value);
    cLIMessage& operator<<(std::uint64_t value);
    cLIMessage& operator<<(double value);
    /// Binds the error code (bound values of kind 3, the code in decimal as their value).
    cLIMessage& operator<<(const cOSErrorCode& error);
    /// Copies the format into the message; numbers bound afterwards use it.
    cLIMessage& operator<<(const kstd::cNumberConversionFormat& format);

    /// The message's own format, or the system's default number format when none was set.
    [[nodiscard]] const kstd::cNumberConversionFormat& numberConversionFormat() const;
    /// The key (without a marker prefix when it came through `<<`).
    [[nodiscard]] const kstd::cAsciiString& key() const noexcept;
    /// Whether an error code is bound.
    [[nodiscard]] bool holdsOSErrorCodes() const noexcept;
    /// Binds, in place of each error code, the text that text gives for it.
    void resolveOSErrorCodes(const std::function<cString(int)>& text);
    /// Binds inner, a translatable message, at the next placeholder: it renders as its key (or
    /// translation, resolveMessages) filled with its own values, which are bound after it.
    /// One level: a message inner holds goes in as its untranslated text; an untranslatable
    /// inner goes in as its text. A name of inner's placeholders that this message binds too
    /// gives inner's value inside inner. Returns this message.
    cLIMessage& bindMessage(const cLIMessage& inner);
    /// Whether a bound message waits for its translation.
    [[nodiscard]] bool holdsMessages() const noexcept;
    /// Gives each bound message the translation that text finds for its key (null: none, the
    /// key stays), once.
    void resolveMessages(const std::function<const cString*(const kstd::cAsciiString&)>& text);

    /// A translatable message: out becomes text with the bound values filled in by
    /// placeholder name ("???" for a name without value). Otherwise out becomes the
    /// untranslated text and text is ignored. text and out may be the same string.
    void translate(const cString& text, cString& out) const;
    /// out becomes the key with the bound values filled in.
    void untranslated(cString& out) const;
    /// Appends what untranslated() gives to out.
    void appendUntranslated(cString& out) const;
    /// The same as 8-bit text, "?" standing for characters above 127.
    void untranslated(kstd::cAsciiString& out) const;
    /// The length in characters that untranslated() gives, found without making the text.
    [[nodiscard]] std::uint64_t untranslatedLength() const;
    /// The characters the message holds: its key, and the names and values bound to it
    /// (kept up to date, not counted).
    [[nodiscard]] std::uint64_t heldLength() const noexcept;

    /// Writes the message record: a context holding a context with key, cursor,
    /// translatable flag and a context of (name, value, kind) per bound value. The number
    /// format is not written. Serializer failures pass through.
    ksa::cAbstractSerializer& operator>>(ksa::cAbstractSerializer& s) const;
    /// Reads a message record; the message changes only when the whole record was read.
    /// Keeps its own number format. Deserializer failures pass through.
    ksa::cAbstractDeserializer& operator<<(ksa::cAbstractDeserializer& d);

private:
    struct cData;

    /// Binds value (of kind 0 text, 1 integer, 2 floating point) to the next placeholder.
    void bind(const cString& value, unsigned int kind);
    /// Sets the key from text, removing a marker prefix.
    void setKey(const kstd::cAsciiString& text);
    /// A new value of kind for the next placeholder, its name set and its value empty;
    /// null when no placeholder is left.
    cLIItem* nextItem(unsigned int kind);
    /// Sets the value of item, new from nextItem(), to text.
    void setValue(cLIItem& item, const kstd::cAsciiString& text);

    std::unique_ptr<cData> mpData;
};

} // namespace kucs
