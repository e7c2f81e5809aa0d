// kstd::tTokenizer: splits a text into tokens at the separators and keys of a
// tTokenizerContext, handing each token out as a view into the text (no copying).
#pragma once

#include "kov_core/std/casciistring.h"
#include "kov_core/std/cstdexceptions.h"
#include "kov_core/std/tarray.h"
#include "kov_core/std/tconstarrayref.h"
#include "kov_core/std/ttokenizercontext.h"
#include "kov_core/ucs/cstring.h"

#include <algorithm>
#include <cstdint>
#include <type_traits>
#include <utility>
#include <vector>

namespace kstd {

/// Walks one input, Ref (a read-only view such as tConstArrayRef, or an owning string that
/// then hands out copies), with the specials of a borrowed tTokenizerContext<Str>. Owns
/// neither the viewed text nor the context: both must outlive the tokenizer. Copies
/// continue from the same position.
///
/// A token is the text up to the nearest special, or a key standing at the position;
/// separators at the position are skipped first. Every special met is hinted. The tokenizer
/// remembers, per special of the last few contexts used, where its next match lies, and
/// searches a special again only once the position has passed that match: reading a whole
/// input costs O(input length x number of specials) however often the specials occur.
/// (Exception: a special of several characters that can overlap itself, such as "//", in a
/// context with an escape text is searched again whenever the position lands inside an
/// escaped match of it that the remembered search stepped over.)
template <class Ref, class Str> class tTokenizer {
public:
    using tContext = tTokenizerContext<Str>;
    using cTokenSpec = typename tContext::cTokenSpec;

    /// Empty input, position 0, no context.
    tTokenizer() = default;
    /// Position 0, no context.
    explicit tTokenizer(const Ref& input) : mInput(input) {}
    tTokenizer(const tTokenizer&) = default;
    tTokenizer& operator=(const tTokenizer&) = default;
    virtual ~tTokenizer() = default;

    /// New input, position 0; the context stays.
    void set(const Ref& input) {
        mInput = input;
        miPos = 0;
        mNextMatches.clear();
    }
    /// Uses context for the following reads (not owned).
    void setContext(tContext& context) noexcept { mpDynamicContext = &context; }
    /// The context, or null before setContext.
    [[nodiscard]] tContext* context() const noexcept { return mpDynamicContext; }
    /// The context; without one fails the assertion "mpDynamicContext != 0" (cBugException).
    [[nodiscard]] tContext& currentContext() const;
    /// The input.
    [[nodiscard]] const Ref& string() const noexcept { return mInput; }
    /// Index of the next unread character.
    [[nodiscard]] unsigned int pos() const noexcept { return miPos; }
    /// Moves the read position (not checked; a position at or behind the end reads nothing).
    void setPos(unsigned int pos) noexcept { miPos = pos; }
    /// True when the position is at or behind the end of the input.
    [[nodiscard]] bool empty() const noexcept { return miPos >= mInput.length(); }

    /// Reads the next token. Returns false with an empty token when only separators or
    /// nothing are left (the position then is the end). A key standing at the position is
    /// the token and sets *id to the key's id; any other token has id 0. id may be null.
    /// Without a context the rest of the input is one token.
    bool getNext(Ref& token, unsigned int* id);
    bool getNext(Ref& token, unsigned int& id) { return getNext(token, &id); }
    bool getNext(Ref& token) { return getNext(token, nullptr); }
    /// getNext without id; returns token.
    Ref& operator>>(Ref& token) {
        (void)getNext(token, nullptr);
        return token;
    }
    /// The input from the position to its end; empty when empty().
    [[nodiscard]] Ref leftOver() const;

private:
    using tChar = std::remove_cvref_t<decltype(std::declval<const Ref&>()[0u])>;
    static_assert(
        std::is_same_v<tChar, std::remove_cvref_t<decltype(*std::declval<const Str&>().data())>>,
        "tTokenizer: the input Ref and the special texts Str must hold the same character type");

    static constexpr unsigned int cNoMatch = 0xFFFFFFFFu;
    /// One special's remembered search: searched from miFrom, its first unescaped match is
    /// at miNext (cNoMatch: none up to the end of the input); miSkipEnd is the end of the
    /// last escaped match stepped over (miFrom when none). miFrom is cNoMatch before the
    /// first search.
    struct cNextMatch {
        unsigned int miFrom = cNoMatch;
        unsigned int miNext = cNoMatch;
        unsigned int miSkipEnd = cNoMatch;
    };
    /// The remembered searches for one state of a context (tContext::stamp).
    struct cContextMatches {
        std::uint64_t miStamp = 0;
        std::vector<cNextMatch> mNext;
    };
    /// Contexts remembered at once; the least recently added goes first.
    static constexpr std::size_t cRememberedContexts = 4;

    /// The special that wins at or after from: in at-position mode only one starting exactly
    /// at from, else the nearest (at one position the higher priority, then the one added
    /// first). Keys count only when withKeys. Sets pos to its start; null when none.
    [[nodiscard]] cTokenSpec* findNearestSpecial(unsigned int from, bool atPosition, bool withKeys,
                                                 unsigned int& pos) const;
    /// Where the first match of tokenSpec at or after from lies that is not escaped, the
    /// search stepping over each escaped match as a whole: true with pos, or false when
    /// there is none. Answered from the remembered search of cache when that one covers
    /// from; otherwise searched to the end of the input and remembered.
    [[nodiscard]] bool nextMatch(const cTokenSpec& tokenSpec, unsigned int from,
                                 cNextMatch& cache, unsigned int& pos) const;
    /// The remembered searches of the specials of context (one per special), made fresh
    /// when the context is new to this tokenizer or has changed since.
    [[nodiscard]] std::vector<cNextMatch>& nextMatches(const tContext& context) const;
    /// Whether the escape text ends exactly at position r of the input.
    [[nodiscard]] bool isEscaped(unsigned int r) const;
    /// The input's characters [from, to): a view, or a copy for an owning input.
    [[nodiscard]] Ref part(unsigned int from, unsigned int to) const;

    Ref mInput;
    unsigned int miPos = 0;
    tContext* mpDynamicContext = nullptr;
    /// Only a cache over the input: reads from a const tokenizer may fill it.
    mutable std::vector<cContextMatches> mNextMatches;
};

/// Removes the escape text (the n characters at quote) from text, left to right: each
/// escape is dropped once, the character behind it stays, so a doubled escape leaves one
/// literal escape. Nothing for n = 0. Used by the concrete tokenizers' removeQuotes.
void removeEscapeText(tArray<char, tArrayAsciiStringTraits<char>>& text, const char* quote,
                      unsigned int n);
void removeEscapeText(tArray<unsigned int, tArrayByteLevelTraits<unsigned int>>& text,
                      const unsigned int* quote, unsigned int n);

template <class Ref, class Str>
typename tTokenizer<Ref, Str>::tContext& tTokenizer<Ref, Str>::currentContext() const {
    // The reported source position is fixed: callers and logs know it by this line.
    if (mpDynamicContext == nullptr)
        cSTDExceptions::throwAssertionFailed("mpDynamicContext != 0", "kov_core/std/ttokenizer",
                                             188);
    return *mpDynamicContext;
}

template <class Ref, class Str> bool tTokenizer<Ref, Str>::getNext(Ref& token, unsigned int* id) {
    if (id != nullptr)
        *id = 0;
    const unsigned int len = mInput.length();
    if (miPos >= len) {
        token = Ref();
        return false;
    }
    unsigned int start = miPos;
    unsigned int at = 0;
    while (cTokenSpec* separator = findNearestSpecial(start, true, false, at)) {
        separator->hint();
        start += separator->text().length();
        if (start >= len) {
            miPos = start;
            token = Ref();
            return false;
        }
    }
    unsigned int end = len;
    unsigned int tokenId = 0;
    if (cTokenSpec* special = findNearestSpecial(start, false, true, at)) {
        if (at == start) {
            // Separators at start were skipped above, so this is a key.
            special->hint();
            end = start + special->text().length();
            tokenId = special->id();
        } else {
            end = at; // the special is left for the next read
        }
    }
    token = part(start, end);
    miPos = end;
    if (id != nullptr)
        *id = tokenId;
    return true;
}

template <class Ref, class Str> Ref tTokenizer<Ref, Str>::leftOver() const {
    if (empty())
        return Ref();
    return part(miPos, mInput.length());
}

template <class Ref, class Str>
typename tTokenizer<Ref, Str>::cTokenSpec*
tTokenizer<Ref, Str>::findNearestSpecial(unsigned int from, bool atPosition, bool withKeys,
                                         unsigned int& pos) const {
    pos = 0;
    if (mpDynamicContext == nullptr)
        return nullptr;
    tContext& context = *mpDynamicContext;
    const unsigned int count = context.numSpecials();
    if (atPosition) {
        // The first special (in insertion order) that stands unescaped exactly at from.
        const std::uint64_t len = mInput.length();
        for (unsigned int i = 0; i < count; ++i) {
            cTokenSpec& tokenSpec = context.special(i);
            if (tokenSpec.type() == cAbstractTokenSpec::Key && !withKeys)
                continue;
            const unsigned int m = tokenSpec.text().length();
            if (m == 0 || from + std::uint64_t(m) > len)
                continue; // an empty special would match everywhere without moving on
            bool found = false;
            const unsigned int r = mInput.find(tokenSpec.text().data(), m, found, from, m);
            if (found && !isEscaped(r)) {
                pos = r;
                return &tokenSpec;
            }
        }
        return nullptr;
    }
    std::vector<cNextMatch>& next = nextMatches(context);
    cTokenSpec* best = nullptr;
    unsigned int bestPos = 0;
    unsigned int bestLen = 0;
    for (unsigned int i = 0; i < count; ++i) {
        cTokenSpec& tokenSpec = context.special(i);
        if (tokenSpec.type() == cAbstractTokenSpec::Key && !withKeys)
            continue;
        const unsigned int m = tokenSpec.text().length();
        unsigned int r = 0;
        if (m == 0 || !nextMatch(tokenSpec, from, next[i], r))
            continue;
        // A later special wins by starting before the best so far. At the same position it
        // wins by a higher priority, but only when one of the two texts is a single
        // character: the search window of the best so far leaves room for no more.
        if (best == nullptr || r < bestPos ||
            (r == bestPos && (m == 1 || bestLen == 1) &&
             best->priority() < tokenSpec.priority())) {
            best = &tokenSpec;
            bestPos = r;
            bestLen = m;
        }
    }
    pos = bestPos;
    return best;
}

template <class Ref, class Str>
bool tTokenizer<Ref, Str>::nextMatch(const cTokenSpec& tokenSpec, unsigned int from,
                                     cNextMatch& cache, unsigned int& pos) const {
    const unsigned int m = tokenSpec.text().length();
    const tChar* text = tokenSpec.text().data();
    if (cache.miFrom != cNoMatch && cache.miFrom <= from &&
        (cache.miNext == cNoMatch || from <= cache.miNext)) {
        // The remembered search went through [miFrom, miNext) in steps that a search from
        // from takes too, unless from lies inside an escaped match that it stepped over
        // and a match can start there, which needs a text that overlaps itself.
        bool same = from == cache.miFrom || from >= cache.miSkipEnd || m == 1;
        for (unsigned int shift = 1; !same && shift < m; ++shift) {
            if (std::equal(text + shift, text + m, text))
                break;
            same = shift + 1 == m;
        }
        if (same) {
            pos = cache.miNext;
            return cache.miNext != cNoMatch;
        }
    }
    const std::uint64_t len = mInput.length();
    std::uint64_t s = from;
    cache.miFrom = from;
    cache.miNext = cNoMatch;
    cache.miSkipEnd = from;
    while (s + m <= len) {
        bool found = false;
        const unsigned int r = mInput.find(text, m, found, static_cast<unsigned int>(s),
                                           static_cast<unsigned int>(len - s));
        if (!found)
            break;
        if (!isEscaped(r)) {
            cache.miNext = r;
            break;
        }
        // An escaped match is stepped over whole.
        s = std::uint64_t(r) + m;
        cache.miSkipEnd = static_cast<unsigned int>(s);
    }
    pos = cache.miNext;
    return cache.miNext != cNoMatch;
}

template <class Ref, class Str>
std::vector<typename tTokenizer<Ref, Str>::cNextMatch>&
tTokenizer<Ref, Str>::nextMatches(const tContext& context) const {
    const std::uint64_t stamp = context.stamp();
    for (cContextMatches& known : mNextMatches) {
        if (known.miStamp == stamp)
            return known.mNext;
    }
    if (mNextMatches.size() >= cRememberedContexts)
        mNextMatches.erase(mNextMatches.begin());
    cContextMatches& added = mNextMatches.emplace_back();
    added.miStamp = stamp;
    added.mNext.resize(context.numSpecials());
    return added.mNext;
}

template <class Ref, class Str> bool tTokenizer<Ref, Str>::isEscaped(unsigned int r) const {
    const Str& quote = mpDynamicContext->singleQuote();
    const unsigned int m = quote.length();
    if (m == 0 || r < m)
        return false;
    bool found = false;
    (void)mInput.find(quote.data(), m, found, r - m, m);
    return found;
}

template <class Ref, class Str>
Ref tTokenizer<Ref, Str>::part(unsigned int from, unsigned int to) const {
    if constexpr (std::is_base_of_v<tAbstractArrayProxy<tChar>, Ref>) {
        // An owning string as input: tokens are copies.
        Ref copy;
        if (to > from)
            copy.append(mInput.data(from, to - from), to - from);
        return copy;
    } else {
        return mInput.cut(from, to);
    }
}

extern template class tTokenizer<tConstArrayRef<char, tArrayAsciiStringTraits<char>>, cAsciiString>;
extern template class tTokenizer<tConstArrayRef<char, tArrayByteLevelTraits<char>>,
                                 tArray<char, tArrayByteLevelTraits<char>>>;
extern template class tTokenizer<tConstArrayRef<char, tArrayByteLevelTraits<char>>, cAsciiString>;
extern template class tTokenizer<kucs::cString, kucs::cString>;

} // namespace kstd
