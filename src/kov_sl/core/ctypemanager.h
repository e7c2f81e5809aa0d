// ksl::cTypeManager: the per-interpreter registry of the built-in value types and the
// conversions of values between types; it also names the type ids.
#pragma once

#include "kov_core/std/casciistring.h"
#include "kov_core/std/tconstarrayref.h"
#include "kov_core/std/tsharedobject.h"
#include "kov_sl/core/cscriptsources.h"

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <unordered_map>

namespace kio {
class cSearchPaths;
}

namespace ksl {

class cAbstractObject;
class cAbstractType;
class cScope;
class cStatementArena;
class cTypeManager;
class cTypeSpecification;

/// What one script may take: every limit is checked before the resource grows past it, and
/// a script that reaches one ends with a runtime error (1603 for the call depth, 1604 for a
/// size). The defaults lie far above what real scripts need; 0 means no limit.
/// The default limit of the memory of one script's values and compiled text together: a
/// quarter of the machine's physical memory, at most 1 GiB (1 GiB when the size is unknown).
[[nodiscard]] std::uint64_t defaultScriptMemoryLimit() noexcept;

struct cScriptLimits {
    /// Script function calls running at once (levels of the executer): 50,000.
    std::uint32_t miMaxCallDepth = 50000;
    /// Characters of one string: 64 Mi (67,108,864).
    std::uint64_t miMaxStringLength = std::uint64_t(64) << 20;
    /// Bytes of one bytes value: 256 MiB (268,435,456).
    std::uint64_t miMaxBytesLength = std::uint64_t(256) << 20;
    /// Elements of one array: 1 Mi (1,048,576).
    std::uint64_t miMaxArraySize = std::uint64_t(1) << 20;
    /// Bytes of script text parsed for one run, the program and every include counted
    /// each time it is included: 256 MiB.
    std::uint64_t miMaxParsedBytes = std::uint64_t(256) << 20;
    /// Bytes that all values of the interpreter and its compiled script hold together
    /// (texts at four bytes per character, bytes, messages, array elements; statements,
    /// compiled expressions and their constants): defaultScriptMemoryLimit().
    std::uint64_t miMaxValueBytes = defaultScriptMemoryLimit();
};

/// The memory that the values of one type manager hold together, as charged by the values
/// (cValueCharge). Outlives its type manager while a value still holds a charge.
class cValueMeter {
public:
    /// Growth from which a value looks at the run's deadline.
    static constexpr std::uint64_t cClockBytes = std::uint64_t(1) << 20;
    std::uint64_t miBytes = 0;
    std::uint64_t miLimit = 0;
    /// Charges that refer to this meter, and whether its type manager has gone.
    std::uint64_t miHolders = 0;
    bool mbOrphan = false;
};

/// One value's share of its type manager's value memory. Copies start without a share: the
/// copied value charges its own. Releases its share when it goes.
class cValueCharge {
public:
    cValueCharge() noexcept = default;
    /// A share of bytes (see set).
    cValueCharge(cTypeManager& typeMgr, std::uint64_t bytes) { set(typeMgr, bytes); }
    cValueCharge(const cValueCharge&) noexcept {}
    cValueCharge& operator=(const cValueCharge&) noexcept { return *this; }
    ~cValueCharge() { release(); }

    /// The value now holds bytes: runtime error 1604, with nothing changed, when the values
    /// of typeMgr would hold more than its limit together.
    void set(cTypeManager& typeMgr, std::uint64_t bytes);
    void release() noexcept;
    /// Whether set(typeMgr, bytes) stays within the limit.
    [[nodiscard]] bool fits(const cTypeManager& typeMgr, std::uint64_t bytes) const noexcept;
    /// set(typeMgr, bytes) when it stays within the limit and adds too little to look at the
    /// clock; false, with nothing changed, when not (set then raises or looks).
    [[nodiscard]] bool trySet(cTypeManager& typeMgr, std::uint64_t bytes);
    [[nodiscard]] std::uint64_t bytes() const noexcept { return miBytes; }

private:
    cValueMeter* mpMeter = nullptr;
    std::uint64_t miBytes = 0;
};

/// Refers to the interpreter's global scope and include search paths and remembers one
/// registered type per built-in kind; owns nothing (the interpreter owns what it refers
/// to, and the types outlive it in the global scope). Conversions never change an object:
/// they replace the object that a handle holds.
class cTypeManager {
public:
    /// The type id of every script type; the numeric order is the complexity order of the
    /// conversions.
    enum Type : std::int32_t {
        Undefined = 0,
        Void = 1,
        Bool = 20,
        Enum = 30,
        Int = 40,
        UInt = 50,
        Double = 60,
        Bytes = 70,
        String = 80,
        Array = 90,
        Struct = 100,
        Message = 110,
        Custom = 120
    };

    cTypeManager(cScope& globalScope, kio::cSearchPaths& globalIncludeSearchPaths,
                 kio::cSearchPaths& localIncludeSearchPaths) noexcept;
    cTypeManager(const cTypeManager&) = delete;
    cTypeManager& operator=(const cTypeManager&) = delete;
    /// Values still charged keep the meter until they go.
    ~cTypeManager();

    /// Remembers type for its id (bool, int, uint, double, bytes, string, array, message);
    /// a later type of the same id replaces the earlier one; other ids are not remembered.
    /// The type must outlive this manager's use of it.
    void notifyType(cAbstractType& type) noexcept;

    /// The remembered types; runtime error 1405 naming "bool", "int", "uint", "double",
    /// "string", "array<>", "message" or "bytes" when none is remembered.
    [[nodiscard]] cAbstractType& boolType() const;
    [[nodiscard]] cAbstractType& intType() const;
    [[nodiscard]] cAbstractType& uintType() const;
    [[nodiscard]] cAbstractType& doubleType() const;
    [[nodiscard]] cAbstractType& stringType() const;
    [[nodiscard]] cAbstractType& arrayType() const;
    [[nodiscard]] cAbstractType& messageType() const;
    [[nodiscard]] cAbstractType& bytesType() const;
    /// The type remembered for id (bool, int, uint, double, bytes, string, array, message);
    /// null when none is or the id is not remembered. Types use it to share the method
    /// scope of the registered instance.
    [[nodiscard]] cAbstractType* registeredType(Type id) const noexcept;

    [[nodiscard]] cScope& globalScope() const noexcept { return mGlobalScope; }
    /// The limits of the scripts run with this manager.
    [[nodiscard]] const cScriptLimits& limits() const noexcept { return mLimits; }
    void setLimits(const cScriptLimits& limits) noexcept {
        mLimits = limits;
        if (mpValueMeter != nullptr)
            mpValueMeter->miLimit = limits.miMaxValueBytes;
    }
    /// The time (scriptClockMs) after which the run stops with runtime error 1601: looked at
    /// for every include parsed and every value that grows by a large amount; 0: none.
    void setDeadline(std::uint64_t ms) noexcept { miDeadlineMs = ms; }
    [[nodiscard]] std::uint64_t deadline() const noexcept { return miDeadlineMs; }
    /// Runtime error 1601 when the deadline has passed.
    void checkDeadline() const;
    /// The bytes all values of this manager hold together (see cValueCharge).
    [[nodiscard]] std::uint64_t valueBytes() const noexcept {
        return mpValueMeter != nullptr ? mpValueMeter->miBytes : 0;
    }
    /// The meter of the values, made on first use.
    [[nodiscard]] cValueMeter& valueMeter();
    /// The compiled script (statements, compiled expressions, their constants) now holds
    /// bytes more: it counts against the limit of all values together, so that a script
    /// text too large for the memory ends in runtime error 1604 naming the limit while it
    /// is parsed. Released by releaseCompiled().
    void chargeCompiled(std::uint64_t bytes);
    /// The compiled script holds bytes less than charged (a part of it was made smaller).
    void refundCompiled(std::uint64_t bytes);
    /// The compiled script has gone (a new parse); the literals are forgotten.
    void releaseCompiled() noexcept;
    /// The constant made for the literal of this spelling ("b" or "n" and its text) since
    /// the last releaseCompiled; an empty handle when there is none. Literals are constant,
    /// so every item that spells one alike shares its object.
    [[nodiscard]] kstd::tSharedObject<cAbstractObject> literal(std::string_view spelling) const;
    /// Remembers constant as the literal of spelling.
    void keepLiteral(std::string_view spelling,
                     const kstd::tSharedObject<cAbstractObject>& constant);
    /// A shared copy of the view text: the one handed out last when it views the same
    /// range, so the statements parsed from one text hold one copy. Forgotten by
    /// releaseCompiled.
    [[nodiscard]] std::shared_ptr<const kstd::tConstArrayRef<char>>
    sharedText(const kstd::tConstArrayRef<char>& text);
    /// The arena the statements being compiled are made in (see cArenaScope); null: each
    /// on the heap.
    [[nodiscard]] cStatementArena* compileArena() const noexcept { return mpCompileArena; }
    void setCompileArena(cStatementArena* arena) noexcept { mpCompileArena = arena; }
    /// The bytes charged for the compiled script.
    [[nodiscard]] std::uint64_t compiledBytes() const noexcept { return mCompiled.bytes(); }
    /// Runtime error 1604 when a string of length characters exceeds the limit; the same
    /// for bytes and arrays.
    void checkStringLength(std::uint64_t length) const {
        if (mLimits.miMaxStringLength != 0 && length > mLimits.miMaxStringLength) [[unlikely]]
            failSize("string", length, mLimits.miMaxStringLength);
    }
    void checkBytesLength(std::uint64_t length) const {
        if (mLimits.miMaxBytesLength != 0 && length > mLimits.miMaxBytesLength) [[unlikely]]
            failSize("bytes", length, mLimits.miMaxBytesLength);
    }
    void checkArraySize(std::uint64_t size) const {
        if (mLimits.miMaxArraySize != 0 && size > mLimits.miMaxArraySize) [[unlikely]]
            failSize("array", size, mLimits.miMaxArraySize);
    }
    [[nodiscard]] const kio::cSearchPaths& globalIncludeSearchPaths() const noexcept {
        return mGlobalIncludeSearchPaths;
    }
    [[nodiscard]] const kio::cSearchPaths& localIncludeSearchPaths() const noexcept {
        return mLocalIncludeSearchPaths;
    }
    /// The texts parsed with this manager, their file names and the nesting limit.
    [[nodiscard]] cScriptSources& sources() noexcept { return mSources; }
    [[nodiscard]] const cScriptSources& sources() const noexcept { return mSources; }

    /// "undefined", "void", "bool", "enum", "int", "uint", "double", "bytes", "string",
    /// "array of", "struct { .. }", "message", "custom"; "unknown / bug" for other ids.
    [[nodiscard]] static kstd::cAsciiString typeStr(Type id);
    /// Whether name denotes the built-in type void.
    [[nodiscard]] static bool isVoid(const kstd::tConstArrayRef<char>& name);

    /// Brings two operands to one type: two integers (ids 40, 50) of other id or width turn
    /// the first into the second's type with the larger width; otherwise the operand of the
    /// less complex type is replaced by the other type's createFromOther of it. Runtime
    /// error 1400 for different types of equal order. Errors of the types pass through and
    /// leave the handles as they were.
    void convertToComplexest(kstd::tSharedObject<cAbstractObject>& first,
                             kstd::tSharedObject<cAbstractObject>& second);
    /// Converts object towards type (for bindings); true when the handle was replaced.
    /// Runtime error 1400 when the types are of equal order but not the same.
    bool convertToComplexest(kstd::tSharedObject<cAbstractObject>& object,
                             const cAbstractType& type);
    /// Converts object to exactly type; true when the handle was replaced. object must be
    /// set (assertion "pToConvert != 0"). Runtime error 1400 when no conversion applies.
    bool convertObject(kstd::tSharedObject<cAbstractObject>& object, const cAbstractType& type);
    /// Converts object to the type a declaration specifies, looked up from scope with flags
    /// 7. Grade 0: convertObject() to that type, then const when the declared type is.
    /// Grade above 0: the object must be a built-in array (else runtime error 1401 to
    /// "array of") of that dimension and element type (else runtime error 1416); arrays are
    /// never converted. True when the handle was replaced.
    bool convertObject(cScope& scope, kstd::tSharedObject<cAbstractObject>& object,
                       const cTypeSpecification& typeSpec);

    /// Where the operator being applied keeps the temporary of its last result (see
    /// cResultSpare); null outside an operator application. Operand types may store a new
    /// result into that temporary in place when it holds the only reference to it and the
    /// temporary equals in every other respect the copy they would make, and may keep a new
    /// temporary there.
    [[nodiscard]] kstd::tSharedObject<cAbstractObject>* resultSpare() const noexcept {
        return mpResultSpare;
    }

    /// Offers spare as resultSpare() for its lifetime; the previous one comes back after.
    class cResultSpare {
    public:
        cResultSpare(cTypeManager& typeMgr, kstd::tSharedObject<cAbstractObject>& spare) noexcept
            : mTypeMgr(typeMgr), mpPrevious(typeMgr.mpResultSpare) {
            typeMgr.mpResultSpare = &spare;
        }
        cResultSpare(const cResultSpare&) = delete;
        cResultSpare& operator=(const cResultSpare&) = delete;
        ~cResultSpare() { mTypeMgr.mpResultSpare = mpPrevious; }

    private:
        cTypeManager& mTypeMgr;
        kstd::tSharedObject<cAbstractObject>* mpPrevious;
    };

private:
    [[nodiscard]] static cAbstractType& checked(cAbstractType* type, const char* name);
    [[noreturn]] static void failSize(const char* what, std::uint64_t size, std::uint64_t limit);
    friend class cValueCharge;
    [[noreturn]] static void failValueBytes(std::uint64_t size, std::uint64_t limit);

    cScope& mGlobalScope;
    kio::cSearchPaths& mGlobalIncludeSearchPaths;
    kio::cSearchPaths& mLocalIncludeSearchPaths;
    cScriptSources mSources;
    cAbstractType* mpBoolType = nullptr;
    cAbstractType* mpIntType = nullptr;
    cAbstractType* mpUIntType = nullptr;
    cAbstractType* mpDoubleType = nullptr;
    cAbstractType* mpBytesType = nullptr;
    cAbstractType* mpStringType = nullptr;
    cAbstractType* mpArrayType = nullptr;
    cAbstractType* mpMessageType = nullptr;
    kstd::tSharedObject<cAbstractObject>* mpResultSpare = nullptr;
    cScriptLimits mLimits;
    cValueMeter* mpValueMeter = nullptr;
    /// The compiled script's share of the value memory.
    cValueCharge mCompiled;
    std::unordered_map<std::string, kstd::tSharedObject<cAbstractObject>> mLiterals;
    std::shared_ptr<const kstd::tConstArrayRef<char>> mpLastText;
    cStatementArena* mpCompileArena = nullptr;
    std::uint64_t miDeadlineMs = 0;
};

inline bool cValueCharge::fits(const cTypeManager& typeMgr, std::uint64_t bytes) const noexcept {
    if (bytes <= miBytes)
        return true;
    const std::uint64_t limit = typeMgr.limits().miMaxValueBytes;
    return limit == 0 || typeMgr.valueBytes() + (bytes - miBytes) <= limit;
}

inline bool cValueCharge::trySet(cTypeManager& typeMgr, std::uint64_t bytes) {
    if (bytes > miBytes) {
        const cValueMeter* const meter = mpMeter != nullptr ? mpMeter : &typeMgr.valueMeter();
        const std::uint64_t more = bytes - miBytes;
        if ((meter->miLimit != 0 && meter->miBytes + more > meter->miLimit) ||
            (more >= cValueMeter::cClockBytes && typeMgr.deadline() != 0))
            return false;
    }
    set(typeMgr, bytes); // neither raises nor looks at the clock now
    return true;
}

inline void cValueCharge::set(cTypeManager& typeMgr, std::uint64_t bytes) {
    if (bytes == miBytes)
        return;
    cValueMeter* const meter = mpMeter != nullptr ? mpMeter : &typeMgr.valueMeter();
    if (bytes > miBytes) {
        const std::uint64_t more = bytes - miBytes;
        if (meter->miLimit != 0 && meter->miBytes + more > meter->miLimit) [[unlikely]]
            cTypeManager::failValueBytes(meter->miBytes + more, meter->miLimit);
        meter->miBytes += more;
        // A step that copies large values may take long: it looks at the clock itself.
        if (more >= cValueMeter::cClockBytes && typeMgr.deadline() != 0) [[unlikely]]
            typeMgr.checkDeadline();
    } else {
        meter->miBytes -= miBytes - bytes;
    }
    if (mpMeter == nullptr) {
        mpMeter = meter;
        ++meter->miHolders;
    }
    miBytes = bytes;
}

} // namespace ksl
