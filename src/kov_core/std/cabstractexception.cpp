// The exception base: construction with the KE hook, copying of the chain with the
// out-of-memory rule, chain texts and messages, debug dump, and the chain record.
#include "kov_core/std/cabstractexception.h"

#include "kov_core/kcs/ccomponentlocation.h"
#include "kov_core/pi/cdebugstderr.h"
#include "kov_core/pi/csystem.h"
#include "kov_core/pi/pistacktrace.h"
#include "kov_core/sa/cabstractdeserializer.h"
#include "kov_core/sa/cabstractserializer.h"
#include "kov_core/std/cabstractexceptionfactory.h"
#include "kov_core/std/casciistring.h"
#include "kov_core/std/cstdexceptions.h"
#include "kov_core/ucs/climessage.h"
#include "kov_core/ucs/clilocale.h"
#include "kov_core/ucs/cstring.h"

#include <cstdlib>
#include <cstring>
#include <new>
#include <utility>

namespace kstd {

namespace {

constexpr const char* cAbstractExceptionModule = "kov_core/std/cabstractexception";

/// Zero-fills dst (size max + 1) and copies at most max characters of a non-null src.
void copyCut(char* dst, const char* src, std::size_t max) {
    const std::size_t n = src ? strnlen(src, max) : 0;
    if (n != 0)
        std::memcpy(dst, src, n);
    std::memset(dst + n, 0, max + 1 - n);
}

/// The value of KE, empty when it is not set.
bool keEquals(const char* value) {
    const char* ke = std::getenv("KE");
    return ke != nullptr && std::strcmp(ke, value) == 0;
}

/// Writes one debug message (text and a line feed) under the debug output's lock.
void writeDebugLine(unsigned int line, const cAsciiString& text) {
    kpi::cDebugStdErr& out = kpi::system().debugOut;
    const kp::cLocker::cLock lock(out.mutex().lock());
    out.debugMessage(cAbstractExceptionModule, line) << text << "\n"
                                                     << kpi::cAbstractOut::clearDebugMessage();
}

} // namespace

cAbstractException::cAbstractException(const char* what, Type type, const char* file,
                                       unsigned int line)
    : mSourceFileLine(line), mType(type), mpHistory(nullptr), mOutOfMemory(false),
      mpRemoteLocation(nullptr) {
    copyCut(mSourceFileName, file, sizeof mSourceFileName - 1);
    copyCut(mWhat, what, sizeof mWhat - 1);
    piBackTrace(mBacktrace, cBacktraceSize);
    if (keEquals("dump"))
        piWriteStackTrace(kpi::system().debugOut, cAbstractExceptionModule, __LINE__);
    // KE=break would stop in the platform's break hook, which does nothing on this platform.
}

cAbstractException::cAbstractException(const cAbstractException& other)
    : mSourceFileLine(other.mSourceFileLine), mType(other.mType), mpHistory(nullptr),
      mOutOfMemory(other.mOutOfMemory), mpRemoteLocation(nullptr) {
    std::memcpy(mSourceFileName, other.mSourceFileName, sizeof mSourceFileName);
    std::memcpy(mWhat, other.mWhat, sizeof mWhat);
    std::memcpy(mBacktrace, other.mBacktrace, sizeof mBacktrace);
    if (other.mpRemoteLocation) {
        try {
            mpRemoteLocation = new kcs::cComponentLocation(*other.mpRemoteLocation);
        } catch (const std::bad_alloc&) {
            mOutOfMemory = true;
        }
    }
    copyHistoryOf(other);
}

cAbstractException::cAbstractException(cAbstractException&& other) noexcept
    : mSourceFileLine(other.mSourceFileLine), mType(other.mType), mpHistory(other.mpHistory),
      mOutOfMemory(other.mOutOfMemory), mpRemoteLocation(other.mpRemoteLocation) {
    std::memcpy(mSourceFileName, other.mSourceFileName, sizeof mSourceFileName);
    std::memcpy(mWhat, other.mWhat, sizeof mWhat);
    std::memcpy(mBacktrace, other.mBacktrace, sizeof mBacktrace);
    other.mpHistory = nullptr;
    other.mpRemoteLocation = nullptr;
}

cAbstractException& cAbstractException::operator=(const cAbstractException& other) {
    if (this == &other)
        return *this;
    std::memcpy(mSourceFileName, other.mSourceFileName, sizeof mSourceFileName);
    mSourceFileLine = other.mSourceFileLine;
    std::memcpy(mWhat, other.mWhat, sizeof mWhat);
    mType = other.mType;
    std::memcpy(mBacktrace, other.mBacktrace, sizeof mBacktrace);
    mOutOfMemory = other.mOutOfMemory;
    copyHistoryOf(other);
    return *this;
}

cAbstractException& cAbstractException::operator=(cAbstractException&& other) noexcept {
    swap(other);
    return *this;
}

cAbstractException::~cAbstractException() {
    delete mpRemoteLocation;
    delete mpHistory;
}

void cAbstractException::swap(cAbstractException& other) noexcept {
    char file[sizeof mSourceFileName];
    std::memcpy(file, mSourceFileName, sizeof file);
    std::memcpy(mSourceFileName, other.mSourceFileName, sizeof file);
    std::memcpy(other.mSourceFileName, file, sizeof file);
    char what[sizeof mWhat];
    std::memcpy(what, mWhat, sizeof what);
    std::memcpy(mWhat, other.mWhat, sizeof what);
    std::memcpy(other.mWhat, what, sizeof what);
    unsigned int trace[cBacktraceSize];
    std::memcpy(trace, mBacktrace, sizeof trace);
    std::memcpy(mBacktrace, other.mBacktrace, sizeof trace);
    std::memcpy(other.mBacktrace, trace, sizeof trace);
    std::swap(mSourceFileLine, other.mSourceFileLine);
    std::swap(mType, other.mType);
    std::swap(mpHistory, other.mpHistory);
    std::swap(mOutOfMemory, other.mOutOfMemory);
}

void cAbstractException::copyHistoryOf(const cAbstractException& other) noexcept {
    // The copy is made before the own history goes: other may be part of it.
    cAbstractException* copy = nullptr;
    if (other.mpHistory) {
        try {
            copy = other.mpHistory->createObject();
        } catch (const std::bad_alloc&) {
            mOutOfMemory = true;
        } catch (...) {
            // Any other failure leaves the copy without history and the flag as it is.
        }
    }
    delete mpHistory;
    mpHistory = copy;
}

const kucs::cLIMessage* cAbstractException::liMessage() const { return nullptr; }

const kucs::cString* cAbstractException::dialog() const { return nullptr; }

void cAbstractException::setRemoteInfo(const kcs::cComponentLocation& location) {
    kcs::cComponentLocation* const copy = new kcs::cComponentLocation(location);
    delete mpRemoteLocation;
    mpRemoteLocation = copy;
}

bool cAbstractException::isRemote() const { return mpRemoteLocation != nullptr; }

kcs::cComponentLocation& cAbstractException::remoteLocation() const {
    if (mpRemoteLocation == nullptr)
        cSTDExceptions::throwAssertionFailed("mpRemoteLocation != 0", cAbstractExceptionModule,
                                             __LINE__);
    return *mpRemoteLocation;
}

void cAbstractException::dump() const {
    for (const cAbstractException* e = this; e; e = e->mpHistory) {
        cAsciiString text;
        if (const kucs::cLIMessage* message = e->liMessage())
            message->untranslated(text);
        else
            text = e->mWhat;
        cAsciiString line("[");
        line += e->typeName();
        line += e->mType == Bug ? " (bug)]: " : " (runtime)]: ";
        line += text;
        writeDebugLine(__LINE__, line);
    }
}

void cAbstractException::store(ksa::cAbstractSerializer& s) const {
    s.store(typeName());
    s.store(static_cast<unsigned int>(mType));
    s.store(mOutOfMemory);
}

void cAbstractException::load(ksa::cAbstractDeserializer& d) {
    unsigned int type = 0;
    bool outOfMemory = false;
    d.load(type);
    d.load(outOfMemory);
    mType = static_cast<Type>(type);
    mOutOfMemory = outOfMemory;
}

bool cAbstractException::outOfMemoryCondition() const { return mOutOfMemory; }

const unsigned int* cAbstractException::backtrace() const noexcept {
    return mBacktrace[0] == 0 ? nullptr : mBacktrace;
}

void cAbstractException::link(const cAbstractException& cause) { link(cause.createObject()); }

void cAbstractException::link(cAbstractException&& cause) {
    cAbstractException* const rest = cause.mpHistory;
    cause.mpHistory = nullptr;
    cAbstractException* head = nullptr;
    try {
        head = cause.createObject();
    } catch (...) {
        cause.mpHistory = rest;
        throw;
    }
    head->mpHistory = rest;
    link(head);
}

void cAbstractException::link(tAutoPtr<cAbstractException> cause) noexcept {
    link(cause.release());
}

void cAbstractException::link(cAbstractException* e) noexcept {
    if (e == nullptr)
        return;
    cAbstractException* last = this;
    while (last->mpHistory)
        last = last->mpHistory;
    last->mpHistory = e;
}

const cAbstractException* cAbstractException::has(const cAsciiString& name) const {
    for (const cAbstractException* e = this; e; e = e->mpHistory) {
        if (e->typeName() == name)
            return e;
    }
    return nullptr;
}

bool cAbstractException::hasOutOfMemoryCondition() const {
    for (const cAbstractException* e = this; e; e = e->mpHistory) {
        if (e->outOfMemoryCondition())
            return true;
    }
    return false;
}

void cAbstractException::createMessage(const cAbstractException& e, kucs::cString& out,
                                       unsigned int, const kucs::cLILocale* locale) {
    const kucs::cLIMessage* message = e.liMessage();
    if (message == nullptr) {
        out += kucs::cString(cAsciiString(e.mWhat), '?');
        return;
    }
    if (locale) {
        out += locale->translate(*message);
        return;
    }
    kucs::cString text;
    message->untranslated(text);
    out += text;
}

void cAbstractException::createMessage(kucs::cString& out, const kucs::cString& separator,
                                       unsigned int flags, const kucs::cLILocale* locale) const {
    out.clear();
    createMessage(*this, out, flags, locale);
    if ((flags & 1u) == 0)
        return;
    unsigned int level = 0;
    for (const cAbstractException* e = mpHistory; e; e = e->mpHistory) {
        out += separator;
        if ((flags & 4u) != 0) {
            ++level;
            out.appendElements(level, 0x20u);
        }
        createMessage(*e, out, flags, locale);
    }
}

kucs::cLIMessage cAbstractException::toMessage() const {
    kucs::cLIMessage message;
    if (hasOutOfMemoryCondition()) {
        message << "$KTR$Out of memory!";
    } else if (const kucs::cLIMessage* own = liMessage()) {
        message = *own;
    } else {
        message << "$KTR$%s%" << mWhat;
    }
    return message;
}

void cAbstractException::storeRecursive(ksa::cAbstractSerializer& s) const {
    writeDebugLine(__LINE__, cAsciiString("cAbstractException::storeRecursive"));
    for (const cAbstractException* e = this; e; e = e->mpHistory) {
        s.store(true);
        e->store(s);
    }
    s.store(false);
}

tAutoPtr<cAbstractException>
cAbstractException::createFromStream(ksa::cAbstractDeserializer& d,
                                     const cAbstractExceptionFactory& factory) {
    tAutoPtr<cAbstractException> head;
    bool more = false;
    d.load(more);
    while (more) {
        cAsciiString name;
        d.load(name);
        tAutoPtr<cAbstractException> element(factory.create(name));
        KSTD_ASSERT(element.get() != nullptr, cAbstractExceptionModule);
        element->load(d);
        d.load(more);
        if (!head)
            head = element;
        else
            head->link(*element);
    }
    return head;
}

} // namespace kstd
