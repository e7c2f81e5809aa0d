// kstd::tTokenizerContext: the specials (separators and keys) and the escape text that a
// tokenizer splits its input with; one context can serve many tokenizers.
#pragma once

#include "kov_core/std/cabstracttokenspecification.h"
#include "kov_core/std/casciistring.h"
#include "kov_core/std/tarray.h"
#include "kov_core/std/tptrvector.h"
#include "kov_core/ucs/cstring.h"

#include <cstdint>
#include <memory>

namespace kstd {

/// A number never handed out before in this process (thread-safe); tokenizer contexts take
/// one for each state of their specials and escape text.
std::uint64_t newTokenizerContextStamp() noexcept;

/// The specials of a tokenizer in insertion order, and the escape text ("single quote")
/// that makes a special directly behind it ordinary text. Str is the string type of the
/// special texts (cAsciiString, a byte array, kucs::cString).
///
/// A constructed context owns the specials it adds. A copy (construction or assignment)
/// shares the source's specials without owning them: hint counts are shared and the source
/// must outlive the copy. References returned by addKey, addSeparator and special stay
/// valid until clear() or the destruction of the owning context.
template <class Str> class tTokenizerContext {
public:
    /// One special: its text (an owned copy), kind, id (0 for separators) and priority.
    class cTokenSpec : public cAbstractTokenSpec {
    public:
        cTokenSpec(const Str& text, Type type, unsigned int id, unsigned int priority)
            : cAbstractTokenSpec(type), mText(text), miId(id), miPriority(priority) {}

        [[nodiscard]] const Str& text() const noexcept { return mText; }
        [[nodiscard]] unsigned int id() const noexcept { return miId; }
        [[nodiscard]] unsigned int priority() const noexcept { return miPriority; }

    private:
        Str mText;
        unsigned int miId;
        unsigned int miPriority;
    };

    /// No specials, empty escape text (no escaping).
    tTokenizerContext() { mSpecials.setGuardMode(tPtrVector<cTokenSpec>::DeleteObject); }
    /// Shares other's specials (not owned) and copies its escape text.
    tTokenizerContext(const tTokenizerContext& other)
        : mSpecials(other.mSpecials), mSingleQuote(other.mSingleQuote) {}
    /// Releases the specials owned so far, then shares other's (not owned).
    tTokenizerContext& operator=(const tTokenizerContext& other) {
        if (this != &other) {
            mSpecials = other.mSpecials;
            mSingleQuote = other.mSingleQuote;
            miStamp = newTokenizerContextStamp();
        }
        return *this;
    }
    /// Deletes the owned specials.
    virtual ~tTokenizerContext() = default;

    /// Appends a key: a special returned as a token of its own with this id. At one input
    /// position the higher priority wins, at equal priority the special added first.
    cTokenSpec& addKey(const Str& text, unsigned int id, unsigned int priority = 0) {
        return add(text, cAbstractTokenSpec::Key, id, priority);
    }
    /// Appends a separator: a special that ends a token and is skipped (id 0).
    cTokenSpec& addSeparator(const Str& text, unsigned int priority = 0) {
        return add(text, cAbstractTokenSpec::Separator, 0, priority);
    }
    /// Special i in insertion order; i >= numSpecials() raises the vector's
    /// cOutOfRangeException ("tVector", "at").
    [[nodiscard]] cTokenSpec& special(unsigned int i) { return *mSpecials.at(i); }
    [[nodiscard]] const cTokenSpec& special(unsigned int i) const { return *mSpecials.at(i); }
    [[nodiscard]] unsigned int numSpecials() const noexcept { return mSpecials.size(); }

    [[nodiscard]] const Str& singleQuote() const noexcept { return mSingleQuote; }
    /// Replaces the escape text; an empty text turns escaping off.
    void setSingleQuote(const Str& quote) {
        mSingleQuote = quote;
        miStamp = newTokenizerContextStamp();
    }

    /// Removes all specials (deleting those this context owns); the escape text stays.
    void clear() {
        mSpecials.clear();
        miStamp = newTokenizerContextStamp();
    }

    /// Names the current specials and escape text: changes with every change of either and
    /// differs from the stamp of every other context, so tokenizers can key what they
    /// remember about a context's matches by it.
    [[nodiscard]] std::uint64_t stamp() const noexcept { return miStamp; }

private:
    cTokenSpec& add(const Str& text, cAbstractTokenSpec::Type type, unsigned int id,
                    unsigned int priority) {
        std::unique_ptr<cTokenSpec> tokenSpec(new cTokenSpec(text, type, id, priority));
        mSpecials.append(tokenSpec.get());
        miStamp = newTokenizerContextStamp();
        return *tokenSpec.release();
    }

    tPtrVector<cTokenSpec> mSpecials;
    Str mSingleQuote;
    std::uint64_t miStamp = newTokenizerContextStamp();
};

extern template class tTokenizerContext<cAsciiString>;
extern template class tTokenizerContext<tArray<char, tArrayByteLevelTraits<char>>>;
extern template class tTokenizerContext<kucs::cString>;

} // namespace kstd
