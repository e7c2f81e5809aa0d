// The bug exception: message handling, copies and the element record.
#include "kov_core/std/cbugexception.h"

#include "kov_core/sa/cabstractdeserializer.h"
#include "kov_core/sa/cabstractserializer.h"
#include "kov_core/std/casciistring.h"
#include "kov_core/std/lazymessagecopy.h"

#include <utility>

namespace kstd {

cBugException::cBugException(const kucs::cLIMessage& message, const char* file, unsigned int line)
    : cAbstractException("bug", Bug, file, line), mMessage(message) {}

cBugException::cBugException() : cAbstractException("bug", Bug, "unknown", 0) {}

namespace lazymessage {

namespace {

/// The exceptions subclass copy constructors are copying, innermost last, until the base
/// takes the mark: copying a history in between marks and takes its own ones. Deeper nesting
/// than the stack holds goes without marks (the message is then built, as for a sliced copy).
struct cMarks {
    static constexpr unsigned int cDepth = 16;
    const cBugException* copied[cDepth];
    unsigned int depth = 0;
};
thread_local cMarks tMarks;

} // namespace

const cBugException& copiedWhole(const cBugException& other) noexcept {
    if (tMarks.depth < cMarks::cDepth)
        tMarks.copied[tMarks.depth++] = &other;
    return other;
}

cBugException&& movedWhole(cBugException& other) noexcept {
    (void)copiedWhole(other);
    return static_cast<cBugException&&>(other);
}

bool takeMark(const cBugException& other) noexcept {
    if (tMarks.depth != 0 && tMarks.copied[tMarks.depth - 1] == &other) {
        --tMarks.depth;
        return true;
    }
    return false;
}

} // namespace lazymessage

// A copy made whole by a subclass keeps a message still to be built (copying a rejection
// through a chain builds no text); a sliced copy builds it, as fillMessage is the base's then.
cBugException::cBugException(const cBugException& other)
    : cAbstractException(other),
      mMessage(lazymessage::takeMark(other) ? other.mMessage : other.message()),
      // Still pending in other exactly when the copy took the message unbuilt.
      mMessagePending(other.mMessagePending) {}

cBugException::cBugException(cBugException&& other) : cAbstractException(std::move(other)) {
    // A sliced move builds the message first, as a sliced copy does.
    if (!lazymessage::takeMark(other))
        (void)other.message();
    mMessage.swap(other.mMessage);
    mMessagePending = other.mMessagePending;
    other.mMessagePending = false;
}

cBugException& cBugException::operator=(const cBugException& other) {
    cBugException copy(other);
    swap(copy);
    return *this;
}

cBugException& cBugException::operator=(cBugException&& other) {
    cBugException moved(std::move(other));
    swap(moved);
    return *this;
}

cBugException::~cBugException() = default;

void cBugException::swap(cBugException& other) noexcept {
    cAbstractException::swap(other);
    mMessage.swap(other.mMessage);
    std::swap(mMessagePending, other.mMessagePending);
}

cAbstractException* cBugException::createObject() const { return new cBugException(*this); }

cAsciiString cBugException::typeName() const { return "cBugException"; }

const kucs::cLIMessage* cBugException::liMessage() const { return &message(); }

void cBugException::store(ksa::cAbstractSerializer& s) const {
    cAbstractException::store(s);
    message() >> s;
}

void cBugException::load(ksa::cAbstractDeserializer& d) {
    cAbstractException::load(d);
    mMessage << d;
    mMessagePending = false;
}

void cBugException::setMsg(const kucs::cLIMessage& message) {
    mMessage = message;
    mMessagePending = false;
}

void cBugException::fillMessage(kucs::cLIMessage&) const {}

const kucs::cLIMessage& cBugException::message() const {
    if (mMessagePending) {
        kucs::cLIMessage built;
        fillMessage(built);
        mMessage.swap(built);
        mMessagePending = false;
    }
    return mMessage;
}

void cBugException::throwAssertionFailed(const char* operation, const char* file,
                                         unsigned int line) {
    kucs::cLIMessage message;
    message << "$KTR$Assertion failed in file %file%:%line%. (%operation%)!"
            << (file ? file : "unknown file") << line << (operation ? operation : "unknown");
    throw cBugException(message, nullptr, 0);
}

} // namespace kstd
