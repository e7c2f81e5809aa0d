// The IPv4 dotted text form: reading "a.b.c.d[:port]" and writing it back.
#include "kov_core/kce/net++/cnetabstractipv4address.h"

#include "kov_core/kce/net++/cnetexceptions.h"
#include "kov_core/std/casciistringtokenizer.h"
#include "kov_core/std/casciistringtokenizercontext.h"
#include "kov_core/std/cnumberconversion.h"
#include "kov_core/std/cnumberconversionformat.h"

#include <cstdint>

namespace kce {

namespace {

constexpr unsigned int cColonKey = 1;

/// The next token of tokenizer, empty when none is left.
kstd::cAsciiString nextToken(kstd::cAsciiStringTokenizer& tokenizer, unsigned int& id) {
    kstd::cAsciiString token;
    if (!tokenizer.getNextToken(token, id))
        token.clear();
    return token;
}

} // namespace

cNetAbstractIPv4Address::~cNetAbstractIPv4Address() = default;

kstd::cAsciiString cNetAbstractIPv4Address::addrType() const { return "TcpIpv4"; }

cNetAbstractIPv4Address& cNetAbstractIPv4Address::fromString(const kstd::cAsciiString& text) {
    const kstd::cAsciiString input(text);
    kstd::cAsciiStringTokenizerContext context;
    context.addSeparator(".");
    context.addKey(":", cColonKey);
    kstd::cAsciiStringTokenizer tokenizer(input);
    tokenizer.setContext(context);
    const kstd::cNumberConversionFormat decimal(10);

    std::uint32_t number = 0;
    unsigned int id = 0;
    for (unsigned int i = 0; i < 4; ++i) {
        const kstd::cAsciiString token = nextToken(tokenizer, id);
        if (token.empty())
            cNETExceptions::throwExpectingNumber();
        // The range check covers the whole converted value, so no bits are cut off first.
        const std::int64_t part = kstd::cNumberConversion::fromString(token, decimal);
        if (part < 0 || part > 255)
            cNETExceptions::throwIPPartRange(part);
        number |= static_cast<std::uint32_t>(part) << (8 * i);
    }

    std::uint32_t port = 0;
    const kstd::cAsciiString separator = nextToken(tokenizer, id);
    if (!separator.empty() && id == cColonKey) {
        const kstd::cAsciiString token = nextToken(tokenizer, id);
        if (token.empty())
            cNETExceptions::throwExpectingPort();
        const std::int64_t value = kstd::cNumberConversion::fromString(token, decimal);
        if (value < 0 || value > 65535)
            cNETExceptions::throwPortRange(value);
        port = static_cast<std::uint32_t>(value);
    }
    setIPv4(number, port);
    return *this;
}

bool cNetAbstractIPv4Address::isLoopback() const {
    unsigned int number = 0;
    unsigned int extra = 0;
    getIPv4(number, extra);
    return (number & 0xFFu) == 127u;
}

kstd::cAsciiString cNetAbstractIPv4Address::toString(int flags) const {
    unsigned int number = 0;
    unsigned int extra = 0;
    getIPv4(number, extra);
    const kstd::cNumberConversionFormat decimal(10);
    kstd::cAsciiString text;
    for (unsigned int i = 0; i < 4; ++i) {
        if (i != 0)
            text += ".";
        text.addUNum32((number >> (8 * i)) & 0xFFu, decimal);
    }
    if (flags & 1) {
        text += ":";
        text.addUNum32(port(), decimal);
    }
    return text;
}

} // namespace kce
