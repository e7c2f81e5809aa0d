// kcs::cComponentLocation: the text form and the stored form of component locations.
#include "kov_core/kcs/ccomponentlocation.h"

#include "kov_core/pi/cplatform.h"
#include "kov_core/sa/cabstractdeserializer.h"
#include "kov_core/sa/cabstractserializer.h"
#include "kov_core/sa/ccontext.h"
#include "kov_core/std/cnumberconversion.h"
#include "kov_core/std/cnumberconversionformat.h"

#include <utility>

namespace kcs {

namespace {

[[nodiscard]] bool isBlank(char c) noexcept {
    return c == ' ' || c == '\t' || c == '\n' || c == '\r';
}

/// The next word of text from pos on: blanks, TABs, LFs and CRs are skipped, the word is
/// the run of other characters behind them; pos moves behind it. Empty when none is left.
kstd::cAsciiString nextWord(const kstd::cAsciiString& text, unsigned int& pos) {
    const char* const p = text.c_str();
    const unsigned int n = text.length();
    while (pos < n && isBlank(p[pos]))
        ++pos;
    const unsigned int start = pos;
    while (pos < n && !isBlank(p[pos]))
        ++pos;
    kstd::cAsciiString word;
    word.append(p + start, pos - start);
    return word;
}

} // namespace

cComponentLocation::cComponentLocation() { provide(); }

cComponentLocation::cComponentLocation(const cComponentAddr& address,
                                       const kstd::cAsciiString& hostName,
                                       const kstd::cAsciiString& localId, unsigned int pid)
    : mAddress(address), mHostName(hostName), mLocalId(localId), mPid(pid) {}

cComponentLocation::cComponentLocation(const kstd::cAsciiString& text) { fromString(text); }

cComponentLocation::cComponentLocation(const cComponentLocation& other) = default;

cComponentLocation& cComponentLocation::operator=(const cComponentLocation& other) {
    cComponentLocation copy(other);
    swap(copy);
    return *this;
}

cComponentLocation::~cComponentLocation() = default;

void cComponentLocation::swap(cComponentLocation& other) noexcept {
    mAddress.swap(other.mAddress);
    mHostName.swap(other.mHostName);
    mLocalId.swap(other.mLocalId);
    std::swap(mPid, other.mPid);
}

bool cComponentLocation::operator==(const cComponentLocation& other) const {
    return mAddress == other.mAddress && mHostName == other.mHostName &&
           mLocalId == other.mLocalId && mPid == other.mPid;
}

void cComponentLocation::provide() {
    kstd::cAsciiString hostName = kpi::cPlatform::hostname();
    const unsigned int pid = kpi::cPlatform::pid();
    mHostName.swap(hostName);
    mPid = pid;
    mLocalId.clear();
}

kstd::cAsciiString cComponentLocation::toString() const {
    kstd::cAsciiString s = mAddress.toString();
    s += "-";
    s.addUNum32(mPid, kstd::cNumberConversionFormat(10));
    s += "@";
    s += mHostName;
    if (!mLocalId.empty()) {
        s += ":";
        s += mLocalId;
    }
    return s;
}

void cComponentLocation::fromString(const kstd::cAsciiString& text) {
    kstd::cAsciiString copy(text);
    copy.replace('-', ' ');
    unsigned int pos = 0;
    const kstd::cAsciiString addressText = nextWord(copy, pos);
    kstd::cAsciiString rest = nextWord(copy, pos);

    unsigned int restPos = 0;
    rest.replace('@', ' ');
    const kstd::cAsciiString pidText = nextWord(rest, restPos);
    // Only the low 32 bits count.
    const std::uint32_t pid = pidText.empty()
                                  ? 0
                                  : static_cast<std::uint32_t>(kstd::cNumberConversion::fromString(
                                        pidText, kstd::cNumberConversionFormat(10)));
    rest.replace(':', ' ');
    kstd::cAsciiString hostName = nextWord(rest, restPos);
    kstd::cAsciiString localId = nextWord(rest, restPos);
    const cComponentAddr address(addressText);

    mPid = pid;
    mHostName.swap(hostName);
    mLocalId.swap(localId);
    mAddress = address;
}

const cComponentLocation& cComponentLocation::operator>>(ksa::cAbstractSerializer& s) const {
    if (s.noLabelsPreferred()) {
        mAddress >> s;
        s.store(mHostName);
        s.store(mLocalId);
        s.store(static_cast<unsigned int>(mPid));
        return *this;
    }
    s.newLabel("LocalAddress");
    {
        ksa::cContext context(s.newContext("ModuleAddress"));
        mAddress >> s;
        context.release();
    }
    s.newLabel("HostName");
    s.store(mHostName);
    s.newLabel("LocalID");
    s.store(mLocalId);
    s.newLabel("PID");
    s.store(static_cast<unsigned int>(mPid));
    return *this;
}

ksa::cAbstractDeserializer& cComponentLocation::operator<<(ksa::cAbstractDeserializer& d) {
    cComponentLocation loaded(cComponentAddr(), {}, {}, 0);
    unsigned int pid = 0;
    if (d.noLabelsPreferred()) {
        loaded.mAddress << d;
        d.load(loaded.mHostName);
        d.load(loaded.mLocalId);
        d.load(pid);
    } else {
        d.findLabel("LocalAddress");
        {
            ksa::cContext context(d.getContext("ModuleAddress"));
            loaded.mAddress << d;
            context.release();
        }
        d.findLabel("HostName");
        d.load(loaded.mHostName);
        d.findLabel("LocalID");
        d.load(loaded.mLocalId);
        d.findLabel("PID");
        d.load(pid);
    }
    loaded.mPid = pid;
    swap(loaded);
    return d;
}

} // namespace kcs
