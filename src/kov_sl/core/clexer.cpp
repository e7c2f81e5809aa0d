// The lexer of the script language: its six token contexts, the first-character scan that
// finds the nearest special in one forward pass, comments, and string and number literals.
#include "kov_sl/core/clexer.h"

#include "kov_core/std/cnumberconversion.h"
#include "kov_core/std/cnumberconversionformat.h"
#include "kov_core/std/cruntimeexception.h"
#include "kov_core/std/tarray.h"
#include "kov_core/ucs/cendecutf8.h"
#include "kov_core/ucs/cstring.h"
#include "kov_sl/core/ckslexceptions.h"
#include "kov_sl/core/cnamekey.h"
#include "kov_sl/core/coperators.h"
#include "kov_sl/core/ctypemanager.h"
#include "kov_sl/objects/cabstractobject.h"
#include "kov_sl/types/cabstracttype.h"
#include "kov_sl/types/cbitstring.h"
#include "kov_sl/types/cvaluefactory.h"

#include <cassert>
#include <initializer_list>
#include <utility>

namespace ksl {

namespace {

using tSpecials = cLexer::cContext::tSpecials;

constexpr unsigned int idLineFeed = 1;
constexpr unsigned int idQuote = 34;
constexpr unsigned int idPoint = 46;
constexpr unsigned int idOpeningBrace = 40;
constexpr unsigned int idComment = 1004;

void addSeparators(tSpecials& context, std::initializer_list<const char*> separators) {
    for (const char* text : separators)
        context.addSeparator(kstd::cAsciiString(text), 0);
}

void addKeys(tSpecials& context, std::initializer_list<std::pair<const char*, unsigned int>> keys) {
    for (const auto& [text, id] : keys)
        context.addKey(kstd::cAsciiString(text), id, 0);
}

void buildExpression(tSpecials& context) {
    addKeys(context, {{"(", 40},
                      {")", 41},
                      {"{", 123},
                      {"}", 125},
                      {"[", 91},
                      {"]", 93},
                      {";", 59},
                      {"\"", idQuote},
                      {"true", 1000},
                      {"false", 1001}});
    cOperators::addTokenKeys(context);
    addKeys(context, {{":", 58}});
    addSeparators(context, {" ", "\n", "\r", "\t"});
}

void buildString(tSpecials& context) {
    addKeys(context, {{"\"", idQuote}});
    context.setSingleQuote(kstd::cAsciiString("\\"));
}

void buildBlock(tSpecials& context) { addKeys(context, {{"{", 123}, {"}", 125}}); }

void buildStatement(tSpecials& context) {
    addKeys(context, {{"{", 123},
                      {"}", 125},
                      {"(", 40},
                      {")", 41},
                      {"[", 91},
                      {"]", 93},
                      {";", 59},
                      {"=", 61},
                      {"//", idComment},
                      {"\"", idQuote}});
    addSeparators(context, {" ", "\n", "\r", "\t"});
}

void buildLineEnd(tSpecials& context) { addKeys(context, {{"\n", idLineFeed}}); }

void buildInclude(tSpecials& context) {
    addKeys(context, {{"<", 60}, {">", 62}, {"\"", idQuote}});
    addSeparators(context, {" ", "\t", "\r", "\n"});
}

bool isDigit(char c) noexcept { return c >= '0' && c <= '9'; }

} // namespace

cLexer::cContext::cContext(void (*build)(tSpecials&)) {
    build(mSpecials);
    const unsigned int count = mSpecials.numSpecials();
    mScanSpecials.reserve(count);
    std::array<std::uint16_t, 257> counts{};
    for (unsigned int i = 0; i < count; ++i) {
        const tSpecials::cTokenSpec& entry = mSpecials.special(i);
        cSpecial special;
        special.mText.assign(entry.text().c_str(), entry.text().length());
        special.miId = entry.id();
        special.mbKey = entry.type() == kstd::cAbstractTokenSpec::Key;
        if (!special.mText.empty())
            ++counts[static_cast<unsigned char>(special.mText[0]) + 1u];
        mScanSpecials.push_back(std::move(special));
    }
    for (unsigned int b = 0; b < 256; ++b)
        mFirst[b + 1] = static_cast<std::uint16_t>(mFirst[b] + counts[b + 1]);
    // Counting sort by first byte; registration order is kept inside each byte's run.
    mByFirst.resize(mFirst[256]);
    std::array<std::uint16_t, 257> fill = mFirst;
    for (unsigned int i = 0; i < count; ++i) {
        const std::string& text = mScanSpecials[i].mText;
        if (!text.empty())
            mByFirst[fill[static_cast<unsigned char>(text[0])]++] = static_cast<std::uint16_t>(i);
    }
    mEscape.assign(mSpecials.singleQuote().c_str(), mSpecials.singleQuote().length());
    for ([[maybe_unused]] const cSpecial& special : mScanSpecials)
        assert((mEscape.empty() || special.mText.size() == 1) &&
               "cLexer: an escape text needs one-character specials");
}

cLexer::cLexer()
    : mCtxExpression(buildExpression), mCtxString(buildString), mCtxBlock(buildBlock),
      mCtxStatement(buildStatement), mCtxLineEnd(buildLineEnd), mCtxInclude(buildInclude) {}

cLexer::~cLexer() = default;

void cLexer::set(const tText& text) {
    mText = text;
    miPos = 0;
    mCopy.clear();
    mpBytes = nullptr;
    const unsigned int length = text.length();
    if (length == 0)
        return;
    if (text.proxyPreferredBlockSize() == 0) {
        mpBytes = text.proxyProvideData(0, length);
    } else {
        // A view held in pieces: the scan reads a private copy, tokens still view the text.
        mCopy.resize(length);
        text.proxyCopyPartTo(mCopy.data(), 0, length);
        mpBytes = mCopy.data();
    }
}

void cLexer::skipByteOrderMark() noexcept {
    if (miPos == 0 && mpBytes != nullptr && mText.length() >= 3 &&
        static_cast<unsigned char>(mpBytes[0]) == 0xef &&
        static_cast<unsigned char>(mpBytes[1]) == 0xbb &&
        static_cast<unsigned char>(mpBytes[2]) == 0xbf)
        miPos = 3;
}

void cLexer::pushContext(const cContext& context) {
    if (mpContext != nullptr)
        mStckContexts.push_back(mpContext);
    mpContext = &context;
}

void cLexer::popContext() {
    if (mStckContexts.empty())
        return;
    mpContext = mStckContexts.back();
    mStckContexts.pop_back();
}

namespace {
/// Whether the m bytes at a equal those at b; most texts compared are a byte or two long.
bool sameBytes(const char* a, const char* b, std::size_t m) noexcept {
    for (std::size_t i = 0; i < m; ++i) {
        if (a[i] != b[i])
            return false;
    }
    return true;
}
} // namespace

bool cLexer::isEscaped(const cContext& context, unsigned int at) const noexcept {
    // An escape text escapes the next byte only if it is not escaped itself: an odd run.
    const std::size_t m = context.mEscape.size();
    if (m == 0)
        return false;
    bool escaped = false;
    while (at >= m && sameBytes(mpBytes + at - m, context.mEscape.data(), m)) {
        escaped = !escaped;
        at -= static_cast<unsigned int>(m);
    }
    return escaped;
}

const cLexer::cContext::cSpecial* cLexer::specialAt(const cContext& context, unsigned int at,
                                                    bool withKeys) const noexcept {
    const unsigned char first = static_cast<unsigned char>(mpBytes[at]);
    const unsigned int begin = context.mFirst[first];
    const unsigned int end = context.mFirst[first + 1u];
    if (begin == end || isEscaped(context, at))
        return nullptr;
    const std::uint64_t rest = std::uint64_t(mText.length()) - at;
    for (unsigned int i = begin; i < end; ++i) {
        const cContext::cSpecial& special = context.mScanSpecials[context.mByFirst[i]];
        if (!withKeys && special.mbKey)
            continue;
        const std::size_t m = special.mText.size();
        // The first byte is equal: mFirst sorts the specials by it.
        if (m <= rest && sameBytes(mpBytes + at + 1, special.mText.data() + 1, m - 1))
            return &special;
    }
    return nullptr;
}

bool cLexer::getNext(tText& token, unsigned int& id) {
    id = 0;
    const unsigned int length = mText.length();
    if (miPos >= length) {
        token = tText();
        return false;
    }
    unsigned int start = miPos;
    if (mpContext == nullptr) {
        token = mText.cut(start, length);
        miPos = length;
        return true;
    }
    const cContext& context = *mpContext;
    while (const cContext::cSpecial* separator = specialAt(context, start, false)) {
        start += static_cast<unsigned int>(separator->mText.size());
        if (start >= length) {
            miPos = start;
            token = tText();
            return false;
        }
    }
    unsigned int at = start;
    const cContext::cSpecial* nearest = nullptr;
    for (; at < length; ++at) {
        const unsigned char b = static_cast<unsigned char>(mpBytes[at]);
        if (context.mFirst[b] != context.mFirst[b + 1u] &&
            (nearest = specialAt(context, at, true)) != nullptr)
            break;
    }
    unsigned int end = at;
    if (nearest != nullptr && at == start) {
        // Separators at start were skipped, so this is a key.
        end = start + static_cast<unsigned int>(nearest->mText.size());
        id = nearest->miId;
    }
    token = mText.cut(start, end);
    miPos = end;
    return true;
}

void cLexer::skipCPPComment() {
    pushContext(mCtxStatement);
    tText token;
    unsigned int id = 0;
    for (;;) {
        const unsigned int p = miPos;
        (void)getNext(token, id);
        if (id != idComment) {
            miPos = p;
            break;
        }
        setContext(mCtxLineEnd);
        (void)getNext(token, id);
        setContext(mCtxStatement);
    }
    popContext();
}

bool cLexer::isOpeningBraceAhead() {
    const unsigned int p = miPos;
    tText token;
    unsigned int id = 0;
    (void)getNext(token, id);
    miPos = p;
    return id == idOpeningBrace;
}

kstd::tAutoPtr<cAbstractObject> cLexer::parseQuotedString(cTypeManager& typeMgr) {
    const cContext* const remembered = mpContext;
    // an unterminated literal is reported where it starts: its opening quote
    const unsigned int opening = miPos - 1;
    setContext(mCtxString);
    tText token;
    unsigned int id = 0;
    (void)getNext(token, id);
    unsigned int from = miPos;
    unsigned int to = miPos;
    if (id != idQuote) {
        from = miPos - token.length();
        to = miPos;
        (void)getNext(token, id);
        if (id != idQuote) {
            mpContext = remembered;
            cKSLExceptions::throwSEMissingQuote(opening, mText);
        }
    }
    mpContext = remembered;

    // Each backslash is dropped and the byte behind it kept as it is.
    kstd::tArray<char> bytes;
    unsigned int run = from;
    for (unsigned int i = from; i < to; ++i) {
        if (mpBytes[i] != '\\')
            continue;
        bytes.append(mpBytes + run, i - run);
        run = ++i; // the escaped byte starts the next run
    }
    if (to > run)
        bytes.append(mpBytes + run, to - run);
    kucs::cString text;
    kucs::cEnDecUTF8().decode(kucs::cString::tConstByteRef(bytes, 0), text);

    kstd::tAutoPtr<cAbstractObject> object(
        typeMgr.stringType().createObject(typeMgr, typeMgr.globalScope(), tText()));
    cBITString::setConstValue(*object, text);
    object->setConst(true);
    return object;
}

kstd::tAutoPtr<cAbstractObject> cLexer::parseNumber(cTypeManager& typeMgr, const tText& first) {
    bool isDouble = false;
    const std::string number = scanNumber(first, isDouble);
    return numberConstant(typeMgr, number, isDouble);
}

std::string cLexer::scanNumber(const tText& first, bool& isDouble) {
    // Numbers are short: no heap block.
    std::string storage;
    std::string number(cNameKey::bytesOf(first, storage));
    const unsigned int p = miPos;
    unsigned int back = p;
    isDouble = false;
    tText token;
    unsigned int id = 0;
    if (getNext(token, id) && id == idPoint) {
        const unsigned int p2 = miPos;
        const bool more = getNext(token, id);
        if (more && id != 0) {
            isDouble = true; // "1." before an operator, a bracket or ";"
            back = p2;
        } else if (more && token.length() != 0 && isDigit(mpBytes[miPos - token.length()])) {
            isDouble = true;
            number += '.';
            number.append(mpBytes + (miPos - token.length()), token.length());
            back = miPos;
        }
    }
    miPos = back;
    return number;
}

kstd::tAutoPtr<cAbstractObject> cLexer::numberConstant(cTypeManager& typeMgr,
                                                     const std::string& text,
                                                     bool isDouble) const {
    kstd::cAsciiString number;
    number.append(text.data(), static_cast<unsigned int>(text.size()));
    const kstd::cNumberConversionFormat format(10);
    std::int64_t integer = 0;
    double real = 0.0;
    try {
        if (isDouble)
            real = kstd::cNumberConversion::fromStringToDouble(number, format);
        else
            integer = kstd::cNumberConversion::fromString(number, format);
    } catch (const kstd::cRuntimeException&) {
        cKSLExceptions::throwSEInvalidNumber(miPos, mText, number);
    }
    kstd::tAutoPtr<cAbstractObject> object = isDouble ? cValueFactory::newDouble(typeMgr, real)
                                                      : cValueFactory::newInt(typeMgr, integer);
    object->setConst(true);
    return object;
}

} // namespace ksl
