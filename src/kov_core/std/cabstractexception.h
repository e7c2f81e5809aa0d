// Root of every exception the system throws: a short plain text, the raising source
// location, the class of failure, an owned chain of further exceptions (its history), a
// captured backtrace, and the chain as one text, one message, debug lines or a record.
#pragma once

#include "kov_core/std/tautoptr.h"

namespace ksa {
class cAbstractSerializer;
class cAbstractDeserializer;
} // namespace ksa

namespace kcs {
class cComponentLocation;
}

namespace kucs {
class cLIMessage;
class cLILocale;
class cString;
} // namespace kucs

namespace kstd {

class cAsciiString;
class cAbstractExceptionFactory;

/// Base of all exceptions; thrown by value, caught by reference. Owns the rest of its chain
/// (history) and its remote location. Invariant: the chain is a singly linked list in which
/// every element owns the next one and the last has a null history; extending a chain never
/// changes the elements already in it.
///
/// Construction with the environment variable KE set to "dump" writes a stack trace to the
/// system's debug output.
class cAbstractException {
public:
    /// The class of failure: a programming error, or a failure correct code must expect.
    enum Type : int { Bug = 0, Runtime = 1 };

    /// Number of return addresses kept in the backtrace.
    static constexpr unsigned int cBacktraceSize = 64;

    /// Texts are cut silently to 60 (file) and 255 (what) characters; null leaves them
    /// empty. Captures the backtrace.
    cAbstractException(const char* what, Type type, const char* file, unsigned int line);
    /// Copies the fields, the whole history and the remote location; a history or location
    /// that cannot be copied is left out (std::bad_alloc sets the out-of-memory flag).
    /// Never throws for that reason.
    cAbstractException(const cAbstractException& other);
    /// Takes the fields, the history and the remote location; other keeps neither.
    cAbstractException(cAbstractException&& other) noexcept;
    /// Like the copy constructor; the own history is replaced and the own remote location
    /// stays. Self-assignment changes nothing.
    cAbstractException& operator=(const cAbstractException& other);
    /// Exchanges everything but the remote locations (swap); other is left with the
    /// former fields and history.
    cAbstractException& operator=(cAbstractException&& other) noexcept;
    /// Destroys the remote location and the history (the rest of the chain).
    virtual ~cAbstractException();

    /// Exchanges everything but the remote locations.
    void swap(cAbstractException& other) noexcept;

    /// A heap copy with the dynamic type, history included.
    [[nodiscard]] virtual cAbstractException* createObject() const = 0;
    /// Class name of the dynamic type, without namespace; the factory creates by it.
    [[nodiscard]] virtual cAsciiString typeName() const = 0;
    /// The translatable message, or null.
    [[nodiscard]] virtual const kucs::cLIMessage* liMessage() const;
    /// A text for a dialog that goes with the exception, or null.
    [[nodiscard]] virtual const kucs::cString* dialog() const;
    /// Whether the exception was raised in a component at another location.
    [[nodiscard]] virtual bool isRemote() const;
    /// The remote location; without one a failed assertion (cBugException).
    [[nodiscard]] virtual kcs::cComponentLocation& remoteLocation() const;
    /// Writes one line per chain element to the system's debug output:
    /// "[<typeName> (bug)]: <text>" or "[<typeName> (runtime)]: <text>".
    virtual void dump() const;
    /// Writes this element's record: type name, type, out-of-memory flag.
    virtual void store(ksa::cAbstractSerializer& s) const;
    /// Reads type and out-of-memory flag (the type name is read by createFromStream).
    virtual void load(ksa::cAbstractDeserializer& d);
    /// This element's out-of-memory flag.
    [[nodiscard]] virtual bool outOfMemoryCondition() const;

    [[nodiscard]] const char* what() const noexcept { return mWhat; }
    [[nodiscard]] const char* sourceFileName() const noexcept { return mSourceFileName; }
    [[nodiscard]] unsigned int sourceFileLine() const noexcept { return mSourceFileLine; }
    [[nodiscard]] Type type() const noexcept { return mType; }
    /// The next element of the chain, or null.
    [[nodiscard]] const cAbstractException* history() const noexcept { return mpHistory; }
    /// The captured return addresses, or null when no frame was captured.
    [[nodiscard]] const unsigned int* backtrace() const noexcept;

    /// Marks the exception as raised in the component at location: stores an owned copy in
    /// place of the present remote location.
    void setRemoteInfo(const kcs::cComponentLocation& location);

    /// Appends a copy of cause (with its own history) behind the last element.
    void link(const cAbstractException& cause);
    /// The same for a cause that is going away: its history moves over instead of being
    /// copied (cause keeps none); only cause itself is copied.
    void link(cAbstractException&& cause);
    /// Appends the chain that cause holds (a single object, not an array) behind the last
    /// element and takes it over; an empty cause does nothing. Costs no copy.
    void link(tAutoPtr<cAbstractException> cause) noexcept;
    /// The first element, starting with this one, whose typeName() is name; null if none.
    [[nodiscard]] const cAbstractException* has(const cAsciiString& name) const;
    /// Whether this element or a following one has its out-of-memory flag set.
    [[nodiscard]] bool hasOutOfMemoryCondition() const;

    /// Appends the text of e alone to out: the translated message with a locale, the
    /// untranslated message without, or the what text when e has no message. flags are
    /// not used.
    static void createMessage(const cAbstractException& e, kucs::cString& out, unsigned int flags,
                              const kucs::cLILocale* locale);
    /// Replaces out by the text of this exception; with flag 1 the texts of the following
    /// elements follow, each after separator and, with flag 4, after one more blank per
    /// level.
    void createMessage(kucs::cString& out, const kucs::cString& separator, unsigned int flags,
                       const kucs::cLILocale* locale) const;
    /// One message for the whole exception: "Out of memory!" when the chain ran out of
    /// memory, else a copy of the own message, else the what text as the one value.
    [[nodiscard]] kucs::cLIMessage toMessage() const;

    /// Writes the exception chain record of the chain starting here (and a trace line to
    /// the debug output). Serializer failures pass through.
    void storeRecursive(ksa::cAbstractSerializer& s) const;
    /// Rebuilds a chain from its record with the factory; empty when the record holds no
    /// element. Deserializer and factory failures pass through; nothing partial is
    /// returned.
    [[nodiscard]] static tAutoPtr<cAbstractException>
    createFromStream(ksa::cAbstractDeserializer& d, const cAbstractExceptionFactory& factory);

private:
    /// Takes ownership of e and appends it behind the last element; null does nothing.
    void link(cAbstractException* e) noexcept;
    /// Replaces the history by a copy of other's history by the out-of-memory rule.
    void copyHistoryOf(const cAbstractException& other) noexcept;

    char mSourceFileName[61];
    unsigned int mSourceFileLine;
    char mWhat[256];
    Type mType;
    cAbstractException* mpHistory;
    bool mOutOfMemory;
    kcs::cComponentLocation* mpRemoteLocation;
    unsigned int mBacktrace[cBacktraceSize];
};

} // namespace kstd
